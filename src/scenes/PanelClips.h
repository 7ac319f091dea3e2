#pragma once
#include <functional>
#include <string>

#include "engine/Clip.h"

// A panel fades in over 0.3 s while its "Window" grows into place, and fades out over 0.2 s
// while it shrinks; the close clip calls closed when it ends.
engine::Clip PanelOpenClip(std::string name);
engine::Clip PanelCloseClip(std::string name, std::function<void()> closed);
// The level-completed panel's opening: the panel as above, its "Window/Star" popping and its
// "Window/bravoText" growing in, with burst called as the star appears.
engine::Clip CelebrationOpenClip(std::string name, std::function<void()> burst);
// An opening held fully transparent for `hold` seconds, as a panel that waits for the one beneath
// to finish its celebration.
engine::Clip HeldOpenClip(std::string name, float hold);
