#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "state/SaveValue.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The start screen: its captions in the current language, the reset button once the language's
// completed levels reach indexLevel, the reset panel and the developer's other games.
class PlaySceneSettings final : public engine::Component {
 public:
  SaveValue saves;
  engine::Object* ResetProgressPanel = nullptr;
  engine::Object* ResetButton = nullptr;
  engine::Text* playText = nullptr;
  engine::Text* resetText = nullptr;
  engine::Text* ourGameText = nullptr;
  int32_t indexLevel = 0;

  void ShowResetPanelWindow();
  void OpenUrlAllOurGame();

 protected:
  void Start() override;
};
