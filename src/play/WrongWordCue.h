#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class AnimationPlayer;
class Text;
}  // namespace engine
class MainLogic;

// A card of the stage as the cue weighs it: the length it shows and whether its word is solved.
struct CardLength {
  int32_t length;
  bool solved;
};

// Whether the assembled text can no longer become a word of the stage: it is not empty, equals
// none of the unsolved words (upper-cased), and no unsolved card is longer than it, lengths counted
// in code units as the cards count them.
bool IsWrongWord(const std::u16string& field, const std::vector<std::u16string>& unsolvedWords,
                 const std::vector<CardLength>& cards);

// Tells the player that the assembled text is a wrong word: once for each length it reaches
// while it is wrong, the field shakes and its text turns red for a moment. The selection stays.
// It sits after the play loop in the tree, so a text that solves a word is gone when it looks.
class WrongWordCue final : public engine::Component {
 public:
  static constexpr const char* kClip = "Field_wrong";
  static constexpr float kRedSeconds = 0.6f;

  MainLogic* logic = nullptr;
  engine::Text* field = nullptr;
  engine::AnimationPlayer* shake = nullptr;  // plays kClip
  engine::Color wrongColor = engine::Color::Rgb255(226, 56, 56);

  // How many times it has cued on this screen.
  int Cues() const { return m_cues; }

 protected:
  void Start() override;
  void Update(float dtSec) override;

 private:
  bool Wrong() const;

  engine::Color m_color;  // the field's own
  size_t m_cuedLength = 0;
  float m_red = 0;  // seconds of red left
  int m_cues = 0;
};
