#pragma once
#include "engine/Component.h"

// Hides its own object when a clip event or a button asks, logging where the object stood.
class AnimationInGame final : public engine::Component {
 public:
  void HideObject();
  void Posit() {}
};
