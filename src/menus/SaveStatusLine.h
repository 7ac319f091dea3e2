#pragma once
#include "engine/Component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// Tells the player, on every screen, that the progress shown is not on disk: while a write has
// failed, or has waited too long for the platform to report it lasting. Hidden once a write
// holds. Where no language is chosen yet, the line goes through every language in turn.
class SaveStatusLine : public engine::Component {
 public:
  engine::Object* line = nullptr;  // shown and hidden
  engine::Text* text = nullptr;
  bool everyLanguage = false;  // the language screen: the player's language is not known

  // A write the platform has not confirmed for this long is reported as not saved.
  static constexpr float kSavingGraceSec = 1.5f;
  static constexpr float kSecondsPerLanguage = 2.5f;

 protected:
  void Start() override;
  void Update(float dtSec) override;

 private:
  void Show();
  float m_unconfirmedSec = 0;
  float m_shownSec = 0;
};
