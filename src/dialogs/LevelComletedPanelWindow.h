#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "state/Translation.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The panel that praises a finished level; leaving it opens the level select.
class LevelComletedPanelWindow final : public engine::Component {
 public:
  engine::Object* LevelComletedPanel = nullptr;
  engine::Text* bravoText = nullptr;
  engine::Text* nextText = nullptr;
  std::array<std::vector<std::u16string>, Translation::kLanguages> m_bravoText;

  void CloseWithAnim();
  void Close();

 protected:
  void Start() override;
};
