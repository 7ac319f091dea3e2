#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetIndex.h"
#include "engine/DrawList.h"

namespace engine {

// What happened since the last frame, in canvas pixels.
struct InputEvents {
  struct Pointer {
    bool down;  // pressed, or released
    float x, y;
  };
  std::vector<Pointer> pointers;
  bool back = false;  // Escape on a desktop, the back button on a phone
  bool quit = false;  // the window was closed
};

// The engine's view of the machine. Two back ends: SDL (a window) and headless (for tests).
class Platform {
 public:
  virtual ~Platform() = default;

  // Waits for the next frame (the display's rate, or a fixed step when headless); its duration.
  virtual double NextFrame() = 0;
  virtual InputEvents PollInput() = 0;
  virtual void Present(const DrawList& frame) = 0;
  // Whether Present shows anything: a headless run builds no draw list unless asked.
  virtual bool Draws() const = 0;
  // Paints the frame at canvas size into a PNG file.
  virtual bool Screenshot(const DrawList& frame, const std::string& pngPath) = 0;

  // The asset files, listed once for the platform's life.
  virtual const AssetIndex& AssetFiles() = 0;
  // Reads a file of the asset folder whole; none when it is missing.
  virtual std::optional<std::string> ReadAsset(const std::string& file) = 0;
  // Width and height of a picture asset; none when it cannot be read.
  virtual std::optional<std::pair<int, int>> PictureSize(const std::string& file) = 0;
  virtual void PlaySound(const std::string& file) = 0;
  virtual void OpenUrl(const std::string& address) = 0;
};

}  // namespace engine
