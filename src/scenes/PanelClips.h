#pragma once
#include <functional>
#include <string>

#include "engine/Clip.h"

// A panel fades in over 0.3 s while its "Window" grows into place, and fades out over 0.2 s
// while it shrinks; the close clip calls closed when it ends.
engine::Clip PanelOpenClip(std::string name);
engine::Clip PanelCloseClip(std::string name, std::function<void()> closed);
