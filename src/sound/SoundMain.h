#pragma once
#include "engine/Component.h"
#include "state/SaveValue.h"

// The switch that decides whether the short sounds play, and the way they are played: the
// sound sources of the object "soundgameobj" of the loaded screens, the click first, the
// shuffle second.
class SoundMain final : public engine::Component {
 public:
  SaveValue saves;
  static inline bool soundStatus = false;

  static void ClickSound(int index);
  void SoundForButton();

 protected:
  void Start() override;
};
