#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/DrawList.h"
#include "platform/files/AssetFolders.h"

namespace platform {

// Pictures are PNG files of at most this many pixels a side; anything else counts as missing.
inline constexpr int kMaxPictureSide = 4096;
// Width and height from the start of a PNG file (its signature and IHDR chunk); none when it is
// not a PNG or a side is zero or beyond kMaxPictureSide.
std::optional<std::pair<int, int>> PngSize(std::string_view head);
// Width and height of a PNG file, as PngSize.
std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path);
// Paints a frame at canvas size with SDL's software renderer and writes it as PNG through
// engine::FileSystem::ReplaceFile, so a full disk leaves the old file and no cut one.
bool PaintToPng(const engine::DrawList& frame, const AssetFolders& assets, const std::string& png);

}  // namespace platform

namespace platform {
// The folder of the running executable, ending in a separator; "./" when unknown.
std::string ExecutableFolder();
}  // namespace platform
