#pragma once
#include "engine/AssetIndex.h"

// How many levels the assets hold: the unbroken run Level_0, Level_1, ... of levels with word
// files under Level_n/text/ and pictures under Level_n/image/.
int InstalledLevels(const engine::AssetIndex& assets);
