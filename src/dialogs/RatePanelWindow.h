#pragma once
#include <string>

#include "engine/Component.h"
#include "state/SaveValue.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The invitation to rate the game in the store; rating once silences it for good.
class RatePanelWindow final : public engine::Component {
 public:
  SaveValue saves;
  engine::Object* RatePanel = nullptr;
  engine::Text* panelText = nullptr;
  engine::Text* rateText = nullptr;
  engine::Text* laterText = nullptr;
  engine::Text* fullText = nullptr;
  std::string gpURL;

  void OpenUrl();
  void CloseWithAnim();
  void Close();

 protected:
  void Start() override;
};
