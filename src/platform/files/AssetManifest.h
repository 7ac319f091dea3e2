#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The asset list the build writes as manifest.txt: one path a line, relative to the asset
// folder, in UTF-8; a phone cannot list its package, so the game reads this instead.
class AssetManifest {
 public:
  // The files named, in their order, without manifest.txt itself; none, with why in error,
  // when the text names no file or holds a line that is not an asset path.
  static std::optional<std::vector<std::string>> Parse(std::string_view text, std::string& error);
  // A relative path of names separated by '/': UTF-8 without control characters, no empty,
  // "." or ".." name, so that nothing reaches outside the asset folder.
  static bool IsAssetPath(std::string_view path);
};

}  // namespace platform
