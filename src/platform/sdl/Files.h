#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/DrawList.h"

namespace platform {

// Whole-file reads through SDL_RWops, which on a phone reach into the application package.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Width and height of a PNG or JPEG file.
std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path);
// Paints a frame at canvas size with SDL's software renderer and writes it as PNG.
bool PaintToPng(const engine::DrawList& frame, const std::string& assetRoot, const std::string& png);

}  // namespace platform

namespace platform {
// The folder of the running executable, ending in a separator; "./" when unknown.
std::string ExecutableFolder();
}  // namespace platform
