#include "engine/Clip.h"

#include <algorithm>

namespace engine {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

float Track::ValueAt(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time <= b.time) {
      const float span = b.time - a.time;
      const float t = span <= 0 ? 1 : (time - a.time) / span;
      // A key reached is its value exactly, so that a clip ends on the value it names.
      if (t >= 1) return b.value;
      return a.value + (b.value - a.value) * ApplyEase(b.ease, t);
    }
  }
  return keys.back().value;
}

}  // namespace engine
