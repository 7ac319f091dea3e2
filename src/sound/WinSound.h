#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

// The level-won sound: actions the layout configures, run in order.
class WinSound final : public engine::Component {
 public:
  struct Sou {
    std::vector<std::function<void()>> actions;
    void Invoke() const {
      for (const auto& action : actions) action();
    }
  };
  Sou sou;

  void ClickSound() { sou.Invoke(); }
};
