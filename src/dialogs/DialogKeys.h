#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
}

// A panel's keys while it is open and on top: Enter presses its main button, the digits 1 to 9
// its choices, a close key (an upper-case letter or a space) closes it. It takes every other key
// as well, so that none reaches the screen beneath; while the panel is not yet seen (its opening
// clip holds it transparent) it takes them and does nothing.
class DialogKeys final : public engine::Component {
 public:
  engine::Button* mainButton = nullptr;
  std::vector<engine::Button*> choices;
  std::u16string closeKeys;
  std::function<void()> close;

 protected:
  bool OnKey(const engine::KeyEvent& key) override;
};
