/*
 * Turns a card's decimal length text into a number.
 */
#include "play/AnswerTextPrefComponent.h"

int32_t AnswerTextPrefComponent::Length() const {
  int64_t value = 0;
  for (char16_t unit : lenghtText) {
    // Tested before multiplying, which keeps the result at or below 10,000,009.
    if (unit < u'0' || unit > u'9' || value > 1'000'000) return 0;
    value = value * 10 + (unit - u'0');
  }
  return static_cast<int32_t>(value);
}
