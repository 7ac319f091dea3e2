/*
 * Returns a factory that makes a new answer card at each call and stores the card's label in its
 * AnswerTextPrefComponent, so the text can be reached through the record.
 */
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
    // The label is 48 narrower than the card, which keeps 24 clear at each end.
    Text& text = ui::Label(*card, "answerText", 0, 2, look::kCardWidth - 48, look::kCardHeight, 40,
                           look::kInk);
    text.wrap = false;
    record.answerText = &text;
    return card;
  };
}
