#pragma once
#include "engine/Component.h"
#include "engine/Widgets.h"

class CreateButtonWithText;

// The play screen's controller. So far it builds the tray when the screen starts.
class MainLogic : public engine::Component {
 public:
  CreateButtonWithText* buttonWithText = nullptr;
  engine::Object* panelfortiles = nullptr;
  engine::Text* fildWords = nullptr;

 protected:
  void Start() override;
};
