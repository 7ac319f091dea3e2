/*
 * Tells where a folder keeps its levels by looking for Level_ directories in it and in its
 * Resources folder.
 */
#include "content/LevelsLayout.h"

#include <filesystem>

namespace {

bool HoldsLevels(const std::filesystem::path& folder) {
  std::error_code error;
  // A missing or unreadable folder sets error, so the loop does not run and the folder counts as
  // holding no levels.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().starts_with("Level_") && it->is_directory(error))
      return true;
  return false;
}

}  // namespace

LevelsLayout FindLevelsLayout(const std::string& folder) {
  const bool here = HoldsLevels(folder);
  const bool inside = HoldsLevels(std::filesystem::path(folder) / "Resources");
  if (here && inside) return LevelsLayout::Both;
  if (here) return LevelsLayout::InFolder;
  return inside ? LevelsLayout::InResources : LevelsLayout::None;
}
