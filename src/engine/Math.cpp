#include "engine/Math.h"

#include <cmath>

namespace engine {

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  const Vec3 delta = target - current;
  const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  if (distance <= maxStep || distance == 0.0f) return target;
  return current + delta * (maxStep / distance);
}

}  // namespace engine
