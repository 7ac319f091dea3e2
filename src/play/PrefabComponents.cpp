/*
 * Hides a letter tile and describes its state as text, and both methods accept a record whose
 * widget pointers are still null.
 */
#include "play/PrefabComponents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void PrefabComponents::Close() {
  if (tileBut) tileBut->SetActive(false);
}

std::string PrefabComponents::DumpText() const {
  std::string out = click ? "[selected]" : "";
  if (fullImage) {
    auto byte = [](float v) {
      // Clamping keeps a channel within two hex digits; 0.5 gives 127.5, which rounds to 128 and
      // prints as 80.
      return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    const engine::Color& c = fullImage->color;
    char fill[24];
    std::snprintf(fill, sizeof fill, "[fill #%02X%02X%02X]", byte(c.r), byte(c.g), byte(c.b));
    out += (out.empty() ? "" : " ") + std::string(fill);
  }
  return out;
}
