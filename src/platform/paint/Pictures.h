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
// The size of the PNG file at `path`, when it is whole: every chunk there to its end, with the
// checksum it carries, up to the image's end. A cut or damaged file has none, so that what shows
// it can fall back on a placeholder.
std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path);
// Whether the whole PNG file holds its chunks, each with a matching checksum, through IEND.
bool PngWhole(std::string_view file);
// Paints a frame at canvas size with SDL's software renderer and writes it as PNG through
// engine::FileSystem::ReplaceFile, so a full disk leaves the old file and no cut one.
bool PaintToPng(const engine::DrawList& frame, const AssetFolders& assets, const std::string& png);

}  // namespace platform
