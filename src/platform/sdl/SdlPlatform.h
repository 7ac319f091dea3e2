#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "platform/files/AssetFolders.h"

namespace platform {

// The real back end: a resizable portrait window with the canvas letterboxed in it, a hardware
// renderer (software when there is none) paced by the display, SDL_mixer sound.
class SdlPlatform : public engine::Platform {
 public:
  // Opens the window; throws std::runtime_error with SDL's message when it cannot.
  explicit SdlPlatform(AssetFolders assets);
  explicit SdlPlatform(std::vector<std::string> assetRoots)
      : SdlPlatform(AssetFolders(std::move(assetRoots))) {}
  ~SdlPlatform() override;

  double NextFrame() override;
  engine::InputEvents PollInput() override;
  void Present(const engine::DrawList& frame) override;
  bool Draws() const override { return true; }
  uint64_t FramesPainted() const override;
  bool Screenshot(const engine::DrawList& frame, const std::string& pngPath) override;
  const engine::AssetIndex& AssetFiles() override;
  std::optional<std::string> ReadAsset(const std::string& file) override;
  std::optional<std::pair<int, int>> PictureSize(const std::string& file) override;
  void PlaySound(const std::string& file) override;
  void OpenUrl(const std::string& address) override;

  // The platform's per-user data folder for the game.
  static std::string PrefPath();

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace platform
