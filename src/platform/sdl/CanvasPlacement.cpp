/*
 * Fits the canvas whole into the output by the smaller of the two side ratios, then splits the
 * space left over evenly as the offsets.
 */
#include "platform/sdl/CanvasPlacement.h"

#include <algorithm>

#include "engine/Math.h"

namespace platform {

CanvasPlacement CanvasPlacement::Fit(int outputWidth, int outputHeight) {
  const auto w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
  CanvasPlacement p;
  p.scale = std::min(w / engine::kCanvasWidth, h / engine::kCanvasHeight);
  p.offsetX = (w - engine::kCanvasWidth * p.scale) / 2;
  p.offsetY = (h - engine::kCanvasHeight * p.scale) / 2;
  return p;
}

}  // namespace platform
