#pragma once
#include <string>

// Where a folder of level content keeps its Level_n folders: in itself, as the shipped assets
// do, or in its Resources folder, as the authoring tree does.
enum class LevelsLayout { None, InFolder, InResources, Both };

LevelsLayout FindLevelsLayout(const std::string& folder);
