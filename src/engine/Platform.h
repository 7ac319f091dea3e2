#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetIndex.h"
#include "engine/DrawList.h"
#include "engine/KeyEvent.h"

namespace engine {

// What happened since the last frame, in canvas pixels, in the order it happened.
struct InputEvents {
  // A finger or the mouse: the mouse is pointer 0, fingers are numbered from 1. A move comes
  // only while the pointer is down.
  struct Pointer {
    enum class Phase { Down, Move, Up };
    int id = 0;
    Phase phase = Phase::Down;
    float x = 0, y = 0;
  };
  // A turn of the mouse wheel at a point, in notches; positive turns away from the user.
  struct Wheel {
    float x = 0, y = 0;
    float notches = 0;
  };
  std::vector<Pointer> pointers;
  std::vector<Wheel> wheels;
  std::vector<KeyEvent> keys;
  bool back = false;  // Escape on a desktop, the back button on a phone
  bool quit = false;  // the window was closed
  // The game went out of sight (a hidden or minimised window, a page in the background): what
  // is not saved yet should be written now, as the game may not come back.
  bool hidden = false;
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
  // How many frames Present has put on the screen so far (an unchanged frame may be skipped).
  virtual uint64_t FramesPainted() const = 0;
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
