/*
 * Serves asset reads, picture sizes and screenshots without a window, all from the one set of
 * asset folders given at construction.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/paint/Pictures.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(AssetFolders assets, double frameSec)
    : m_assets(std::move(assets)), m_frameSec(frameSec) {}

// Present paints nothing, so the frame is painted here from its draw list.
bool HeadlessPlatform::Screenshot(const engine::DrawList& frame, const std::string& pngPath) {
  return PaintToPng(frame, m_assets, pngPath);
}

std::optional<std::string> HeadlessPlatform::ReadAsset(const std::string& file) {
  return m_assets.Read(file);
}

std::optional<std::pair<int, int>> HeadlessPlatform::PictureSize(const std::string& file) {
  const auto path = m_assets.Path(file);
  return path ? ReadPictureSize(*path) : std::nullopt;
}

}  // namespace platform
