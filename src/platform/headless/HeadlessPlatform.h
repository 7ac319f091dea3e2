#pragma once
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "platform/files/AssetFolders.h"

namespace platform {

// No window and a virtual clock of fixed frames, for tests and automation. It records the sounds
// played and the addresses opened; screenshots go through SDL's software renderer.
class HeadlessPlatform : public engine::Platform {
 public:
  explicit HeadlessPlatform(AssetFolders assets, double frameSec = 1.0 / 60);
  explicit HeadlessPlatform(std::vector<std::string> assetRoots, double frameSec = 1.0 / 60)
      : HeadlessPlatform(AssetFolders(std::move(assetRoots)), frameSec) {}
  explicit HeadlessPlatform(std::string assetRoot)
      : HeadlessPlatform(std::vector{std::move(assetRoot)}) {}

  double NextFrame() override { return m_frameSec; }
  engine::InputEvents PollInput() override { return {}; }
  void Present(const engine::DrawList&) override {}
  bool Draws() const override { return false; }
  uint64_t FramesPainted() const override { return 0; }
  bool Screenshot(const engine::DrawList& frame, const std::string& pngPath) override;
  const engine::AssetIndex& AssetFiles() override { return m_assets.Index(); }
  std::optional<std::string> ReadAsset(const std::string& file) override;
  std::optional<std::pair<int, int>> PictureSize(const std::string& file) override;
  void PlaySound(const std::string& file) override { sounds.push_back(file); }
  void OpenUrl(const std::string& address) override { openedUrls.push_back(address); }

  std::vector<std::string> sounds;
  std::vector<std::string> openedUrls;

 private:
  AssetFolders m_assets;
  double m_frameSec;
};

}  // namespace platform
