#include "engine/Random.h"

namespace engine {

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely (the standard distributions differ by library).
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do draw = m_engine();
  while (draw >= limit);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(draw % span));
}

}  // namespace engine
