#pragma once

namespace platform {

// Where the canvas sits in a window's output: scaled to fit whole, centred, letterboxed.
struct CanvasPlacement {
  float scale = 1, offsetX = 0, offsetY = 0;
  static CanvasPlacement Fit(int outputWidth, int outputHeight);
};

}  // namespace platform
