/*
 * Checks asset paths and splits manifest text into them, refusing the whole list at the first bad
 * line.
 */
#include "platform/files/AssetManifest.h"

#include <unicode/utf8.h>

namespace platform {

bool AssetManifest::IsAssetPath(std::string_view path) {
  if (path.empty() || path.size() > 4096) return false;
  const int32_t length = static_cast<int32_t>(path.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(path.data(), i, length, c);
    // U8_NEXT gives a negative value for malformed UTF-8, which the first test catches too.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;  // malformed or control
  }
  // Running up to and including the size makes "a/" yield a last empty name, which is refused; a
  // leading '/' fails the same way.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<std::string>> AssetManifest::Parse(std::string_view text,
                                                             std::string& error) {
  std::vector<std::string> files;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line == "manifest.txt") continue;
    if (!IsAssetPath(line)) {
      error = "line " + std::to_string(number) + " is not an asset path";
      return std::nullopt;
    }
    files.emplace_back(line);
  }
  if (files.empty()) {
    error = "names no files";
    return std::nullopt;
  }
  return files;
}

}  // namespace platform
