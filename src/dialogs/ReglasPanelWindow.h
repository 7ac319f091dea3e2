#pragma once
#include "engine/Component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The rules, shown whenever the first level opens.
class ReglasPanelWindow final : public engine::Component {
 public:
  engine::Object* ReglasPanel = nullptr;
  engine::Text* okTet = nullptr;
  engine::Text* PanelText = nullptr;
  engine::Text* ReglationText = nullptr;

  void CloseWithAnim();
  void Close();

 protected:
  void Start() override;
};
