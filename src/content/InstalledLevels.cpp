#include "content/InstalledLevels.h"

#include <string>

int InstalledLevels(const engine::AssetIndex& assets) {
  int levels = 0;
  for (;; ++levels) {
    const std::string folder = "Level_" + std::to_string(levels);
    if (!assets.AnyUnder(folder + "/text/", engine::AssetIndex::Kind::Text) ||
        !assets.AnyUnder(folder + "/image/", engine::AssetIndex::Kind::Picture))
      return levels;
  }
}
