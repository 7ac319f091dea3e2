/*
 * Flashes the field red and shakes it when the assembled text can no longer become a word of the
 * stage. Each frame Wrong gathers the stage's unsolved words and cards for IsWrongWord, and Update
 * starts the cue and fades the colour back.
 */
#include "play/WrongWordCue.h"

#include <algorithm>

#include "base/TextOps.h"
#include "engine/AnimationPlayer.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/AnswerTextPrefPanel.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"

bool IsWrongWord(const std::u16string& field, const std::vector<std::u16string>& unsolvedWords,
                 const std::vector<CardLength>& cards) {
  // none_of is true for an empty list, so without this test any unmatched text would be wrong
  // while the stage's cards are not up.
  if (field.empty() || cards.empty()) return false;
  if (std::find(unsolvedWords.begin(), unsolvedWords.end(), field) != unsolvedWords.end())
    return false;
  // Text is still open while an unsolved card is longer than it. Six units against unsolved cards
  // of 4 and 6 are wrong; a further card of 8 allows more letters.
  return std::none_of(cards.begin(), cards.end(), [&](const CardLength& card) {
    return !card.solved && card.length > static_cast<int64_t>(field.size());
  });
}

// Keeps the field's own colour before any cue tints it, as the target of the fade.
void WrongWordCue::Start() {
  if (field) m_color = field->color;
}

bool WrongWordCue::Wrong() const {
  if (!logic || !logic->buttonWithText || !logic->answerText || !field) return false;
  const std::vector<std::u16string>& words = logic->buttonWithText->textingame;
  // An index outside the list counts as solved, so its word is not read.
  auto solved = [&](int32_t index) {
    return index < 0 || static_cast<size_t>(index) >= words.size() ||
           words[static_cast<size_t>(index)] == CreateButtonWithText::kSolvedMarker;
  };
  std::vector<std::u16string> unsolved;
  for (int32_t index = logic->etap; index < logic->etap + 4; ++index)
    if (!solved(index)) unsolved.push_back(ToUpperUnits(words[static_cast<size_t>(index)]));
  // Only the stage's own cards: for a moment after a stage advance the old ones still stand.
  std::vector<CardLength> cards;
  for (engine::Object* card : logic->answerText->TextList)
    if (const auto* record = card->Find<AnswerTextPrefComponent>();
        record && record->fotoind >= logic->etap && record->fotoind < logic->etap + 4)
      cards.push_back({record->Length(), solved(record->fotoind)});
  return IsWrongWord(field->text, unsolved, cards);
}

void WrongWordCue::Update(float dtSec) {
  if (!field) return;
  if (!Wrong()) {
    // Zero can stand for "no cue given" because empty text is not wrong. A wrong text of 6 units
    // cues once, growing to 8 cues again, and a return to a text that is not wrong re-arms it.
    m_cuedLength = 0;
  } else if (field->text.size() != m_cuedLength) {
    m_cuedLength = field->text.size();
    ++m_cues;
    m_red = kRedSeconds;
    if (shake) shake->Play(kClip);
  }
  if (m_red <= 0) return;
  m_red = std::max(0.0f, m_red - dtSec);
  // Red at once, held for half the time, then back to the field's colour.
  const float back = std::clamp(1 - m_red / (kRedSeconds / 2), 0.0f, 1.0f);
  auto mix = [back](float wrong, float own) {
    // Returning `own` itself at the end leaves no rounding error in the restored colour.
    return back >= 1 ? own : wrong + (own - wrong) * back;
  };
  field->color = {mix(wrongColor.r, m_color.r), mix(wrongColor.g, m_color.g),
                  mix(wrongColor.b, m_color.b), m_color.a};
}
