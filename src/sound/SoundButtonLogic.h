#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "state/SaveValue.h"

namespace engine {
class Picture;
}

// The sound button: switches the saved sound setting and shows picture 0 while sound is on,
// picture 1 while it is off.
class SoundButtonLogic final : public engine::Component {
 public:
  SaveValue saves;
  engine::Picture* soundbutton = nullptr;
  std::array<engine::Sprite, 2> soundImage;
  bool active = true;

  void ButtonSounsActive();

 protected:
  void Start() override;

 private:
  void Show(int picture);
};
