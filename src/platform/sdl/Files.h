#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DrawList.h"

namespace platform {

// Whole-file reads through SDL_RWops, which on a phone reach into the application package.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Pictures are PNG files of at most this many pixels a side; anything else counts as missing.
inline constexpr int kMaxPictureSide = 4096;
// Width and height from the start of a PNG file (its signature and IHDR chunk); none when it is
// not a PNG or a side is zero or beyond kMaxPictureSide.
std::optional<std::pair<int, int>> PngSize(std::string_view head);
// Width and height of a PNG file, as PngSize.
std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path);
// The asset folders of a run, searched in order: a level author's folder first, say, then the
// game's own, so a folder need hold only what it changes.
class AssetFolders {
 public:
  explicit AssetFolders(std::vector<std::string> roots) : m_roots(std::move(roots)) {}
  std::optional<std::string> Read(const std::string& file) const;
  std::optional<std::pair<int, int>> PictureSize(const std::string& file) const;
  // Each folder's manifest.txt, or, for a folder without one, the files found in it; sorted.
  std::vector<std::string> List() const;

 private:
  std::optional<std::string> Find(const std::string& file) const;
  std::vector<std::string> m_roots;
};

// Paints a frame at canvas size with SDL's software renderer and writes it as PNG: to a temporary
// file beside it, every write checked, then renamed over it, so a full disk leaves no cut file.
bool PaintToPng(const engine::DrawList& frame, const AssetFolders& assets, const std::string& png);

}  // namespace platform

namespace platform {
// The folder of the running executable, ending in a separator; "./" when unknown.
std::string ExecutableFolder();
}  // namespace platform
