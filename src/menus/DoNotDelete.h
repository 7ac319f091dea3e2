#pragma once
#include "engine/Component.h"

// Keeps its object, a root object of its scene, alive across later scene switches. A scene
// loaded again builds the object again: that copy goes before its components start when one of
// its name survives already, so survivors never pile up.
class DoNotDelete final : public engine::Component {
 protected:
  void Awake() override;
};
