#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "state/SaveValue.h"

// A button's way to another screen; OpenLangScene also forgets the saved language first, so
// the language screen asks again.
class ChooseScene final : public engine::Component {
 public:
  int32_t sceneindex = 0;
  SaveValue saves;

  void OpenScene();
  void OpenLangScene();
};
