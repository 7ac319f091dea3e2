#pragma once
#include "engine/Component.h"

namespace engine {
class Object;
}

// Shows or hides an object of the layout; SetActiveObject also plays its opening clip, so a
// button opens a panel with it.
class TrueGameObject final : public engine::Component {
 public:
  engine::Object* game = nullptr;

  void SetActiveObject(bool active);
  void ActiveObject(bool active);
};
