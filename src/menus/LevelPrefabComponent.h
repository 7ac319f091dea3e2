#pragma once

#include "engine/Component.h"

namespace engine {
class Picture;
class Slider;
class Text;
}  // namespace engine

// What a level button of the level select shows: thumbnail, done mark, lock, caption and the
// bar of solved words.
class LevelPrefabComponent final : public engine::Component {
 public:
  engine::Picture* fullImage = nullptr;
  engine::Picture* check = nullptr;
  engine::Picture* lockIm = nullptr;
  engine::Text* levelText = nullptr;
  engine::Slider* slider = nullptr;
};
