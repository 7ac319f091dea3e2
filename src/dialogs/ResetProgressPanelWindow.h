#pragma once
#include "engine/Component.h"
#include "state/SaveValue.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// Asks before erasing the current language's level progress.
class ResetProgressPanelWindow final : public engine::Component {
 public:
  SaveValue saves;
  engine::Object* ResetProgressPanel = nullptr;
  engine::Object* ResetButton = nullptr;
  engine::Text* topText = nullptr;
  engine::Text* okText = nullptr;
  engine::Text* messageText = nullptr;

  // Completed levels, solved words and hints of the current language go; its stage start,
  // the coins, the flags and the other languages stay.
  void ClearAllProgress();
  void CloseWithAnim();
  void Close();

 protected:
  void Start() override;
};
