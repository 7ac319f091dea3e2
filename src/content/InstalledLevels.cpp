#include "content/InstalledLevels.h"

#include <cstdint>
#include <string>
#include <utility>

int InstalledLevels(const engine::AssetIndex& assets) {
  // Asked for by every screen that lists levels; an index's files never change.
  thread_local std::pair<uint64_t, int> known{0, 0};
  if (known.first == assets.Serial()) return known.second;
  int levels = 0;
  for (;; ++levels) {
    const std::string folder = "Level_" + std::to_string(levels);
    if (!assets.AnyUnder(folder + "/text/", engine::AssetIndex::Kind::Text) ||
        !assets.AnyUnder(folder + "/image/", engine::AssetIndex::Kind::Picture)) {
      known = {assets.Serial(), levels};
      return levels;
    }
  }
}
