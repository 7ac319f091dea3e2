#pragma once
#include <cstdint>

#include "engine/Component.h"

// The back key of a screen: the play screen leads to the level select (and hides the banner),
// the level select to the start screen, and the start screen and the language screen, which have
// none before them, quit the game.
class ApplicationExitAndroid final : public engine::Component {
 public:
  int32_t indexScene = -1;

 protected:
  void Start() override;
  bool OnBack() override;
};
