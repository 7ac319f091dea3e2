#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/DrawList.h"
#include "platform/files/AssetFolders.h"

namespace platform {

// Width and height of a PNG or JPEG file.
std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path);
// Paints a frame at canvas size with SDL's software renderer and writes it as PNG.
bool PaintToPng(const engine::DrawList& frame, const AssetFolders& assets, const std::string& png);

}  // namespace platform

namespace platform {
// The folder of the running executable, ending in a separator; "./" when unknown.
std::string ExecutableFolder();
}  // namespace platform
