#pragma once
#include "engine/Engine.h"

// The game's scenes by index; the play screen is 3.
inline constexpr int kPlayScene = 3;
void RegisterScenes(engine::Engine& engine);
