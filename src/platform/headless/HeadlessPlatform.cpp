#include "platform/headless/HeadlessPlatform.h"

#include "platform/sdl/Files.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(std::string assetRoot, double frameSec)
    : m_assetRoot(std::move(assetRoot)), m_frameSec(frameSec) {}

bool HeadlessPlatform::Screenshot(const engine::DrawList& frame, const std::string& pngPath) {
  return PaintToPng(frame, m_assetRoot, pngPath);
}

std::optional<std::string> HeadlessPlatform::ReadAsset(const std::string& file) {
  return ReadWholeFile(m_assetRoot + "/" + file);
}

std::optional<std::pair<int, int>> HeadlessPlatform::PictureSize(const std::string& file) {
  return ReadPictureSize(m_assetRoot + "/" + file);
}

}  // namespace platform
