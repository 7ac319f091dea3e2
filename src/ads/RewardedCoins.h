#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"

// The play screen as its ads controller sees it: where a rewarded video's coins are shown.
class RewardedCoins {
 public:
  // Shows the new balance, and the reward flying to it from a point of the canvas.
  virtual void ShowReward(const std::u16string& balance, engine::Vec2 from, int64_t coins) = 0;

 protected:
  ~RewardedCoins() = default;
};
