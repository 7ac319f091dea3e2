#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "state/SaveValue.h"

namespace engine {
class Object;
class ScrollView;
class Text;
}  // namespace engine

// The level select: one button a level, in order; only the level the current language has
// reached takes taps, those before it are done and those after it locked.
class LevelBuild final : public engine::Component {
 public:
  SaveValue saves;
  engine::Object* Tlevel = nullptr;
  engine::Template PrLevel;
  engine::Text* chooseLevel = nullptr;
  int32_t colLevel = 0;
  // The scrolling list the buttons lie in: its content holds Tlevel's grid, sized by the count.
  engine::ScrollView* list = nullptr;

  engine::Object* CreateLevelClone(int32_t ind, const std::u16string& leveltext,
                                   const engine::Sprite& fullImage);
  void OpenLevel(int32_t ind);
  // The button of the open level, or of the last level when every level is done; the list
  // opens with it in the middle of the view.
  engine::Object* LevelInView() const { return m_inView; }

 protected:
  void Start() override;

 private:
  void SizeList(int32_t inView);
  engine::Object* m_inView = nullptr;
  int32_t m_inViewIndex = -1;
};
