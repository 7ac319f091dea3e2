#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform integers in a half-open range; the same seed gives the same draws on every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : m_engine(seed) {}
  // A value in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);

 private:
  std::mt19937_64 m_engine;
};

}  // namespace engine
