/*
 * Works out, from the program's folder, which folder holds the game's own assets.
 */
#include "app/ShippedAssets.h"

#include <filesystem>

#include "Settings.h"

std::vector<std::string> ShippedAssetCandidates(const std::string& executableFolder) {
  namespace fs = std::filesystem;
  const fs::path bin(executableFolder);
  // lexically_normal folds the ".." in the text alone, without touching the disk: "/opt/x/bin"
  // gives "/opt/x/Resources" whether or not that exists.
  return {(bin / "../Resources").lexically_normal().string(),
          (bin / "../share/pictile/Resources").lexically_normal().string(),
          settings::kInstalledAssets};
}

std::string ShippedAssets(const std::string& executableFolder) {
  const std::vector<std::string> candidates = ShippedAssetCandidates(executableFolder);
  for (const std::string& folder : candidates) {
    // With an error code, a folder that cannot be examined is passed over instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "manifest.txt", error))
      return folder;
  }
  return candidates.front();
}
