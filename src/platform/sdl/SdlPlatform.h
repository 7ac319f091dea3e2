#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Platform.h"
#include "platform/files/AssetFolders.h"

namespace platform {

// How the window opens.
struct WindowOptions {
  // This size in points, centred, with nothing remembered; for tests and screenshots.
  std::optional<std::pair<int, int>> size;
  // Where the window's place is kept from one run to the next (WindowPlace); none when empty.
  std::string placeFile;
};

// The real back end: a resizable portrait window with the canvas letterboxed in it, a hardware
// renderer (software when there is none) paced by the display, SDL_mixer sound. The window opens
// where it was at the last quit; F11 and Alt+Enter switch it to full screen and back. While it is
// hidden or minimised the sounds pause and PollInput sleeps until it is shown again, so the game
// stands still (no frames, no clips) and costs no CPU.
class SdlPlatform : public engine::Platform {
 public:
  // Opens the window; throws std::runtime_error with SDL's message when it cannot.
  explicit SdlPlatform(AssetFolders assets, WindowOptions window = {});
  explicit SdlPlatform(std::vector<std::string> assetRoots, WindowOptions window = {})
      : SdlPlatform(AssetFolders(std::move(assetRoots)), std::move(window)) {}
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

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace platform
