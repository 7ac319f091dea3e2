#include "scenes/CardTemplate.h"

#include "engine/Widgets.h"
#include "play/AnswerTextPrefComponent.h"
#include "scenes/Look.h"
#include "scenes/Ui.h"

using namespace engine;

Template MakeCardTemplate() {
  return [] {
    auto card = std::make_unique<Object>("Card");
    card->size = {look::kCardWidth, look::kCardHeight};
    ui::Box(*card, look::kCard, look::kCardHeight / 2, true);
    auto& record = card->Add<AnswerTextPrefComponent>();
    // Bold and dark, the letters closer than blanks would put them, so that a long word stays
    // large enough to read on a small phone.
    Text& text = ui::Label(*card, "answerText", 0, 2, look::kCardWidth - 28, look::kCardHeight, 46,
                           look::kDarkInk);
    text.wrap = false;
    text.bold = true;
    text.blankWidth = 0.3f;
    record.answerText = &text;
    return card;
  };
}
