#pragma once
#include <string>
#include <vector>

// The folders where the game's own assets may lie, in the order they are tried: beside the
// program as the build lays it out (bin/ and Resources/), in share/pictile/ beside bin/ as an
// install lays it out wherever it was put, and in the folder of the prefix the build was
// configured for.
std::vector<std::string> ShippedAssetCandidates(const std::string& executableFolder);
// The first candidate that holds a manifest.txt; the first one when none does.
std::string ShippedAssets(const std::string& executableFolder);
