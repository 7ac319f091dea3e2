/*
 * Clips rectangles and steps points, with guards against negative sizes and division by zero.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Intersection(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  const Vec3 delta = target - current;
  const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  if (distance <= maxStep || distance == 0.0f) return target;
  // From (0, 0, 0) to (3, 4, 0) with a step of 1, the distance is 5 and the factor 0.2, giving
  // (0.6, 0.8, 0).
  return current + delta * (maxStep / distance);
}

}  // namespace engine
