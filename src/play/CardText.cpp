/*
 * Builds each text unspaced first and spaces it through Translation::StringEmpty last, so that
 * lengths are compared in the word's own code units.
 */
#include "play/CardText.h"

#include "base/TextOps.h"
#include "play/CreateButtonWithText.h"
#include "state/Translation.h"

namespace cardtext {

std::u16string FillToLength(std::u16string revealed, int32_t length) {
  while (static_cast<int64_t>(revealed.size()) < length) revealed += kBullet;
  return Translation::StringEmpty(revealed);
}

std::u16string Hidden(const std::u16string& word) {
  return FillToLength({}, static_cast<int32_t>(word.size()));
}

std::u16string Solved(const std::u16string& word) {
  return Translation::StringEmpty(ToUpperUnits(word));
}

std::u16string Revealed(const std::u16string& word, int32_t k) {
  std::u16string shown;
  const auto pieces = CreateButtonWithText::SliceWords(word, -1);
  // A k of zero or less reveals nothing. A six-unit word in tiles of two with k = 2 shows four
  // letters, then two bullets.
  for (size_t p = 0; p < pieces.size() && static_cast<int64_t>(p) < k; ++p)
    shown += ToUpperUnits(pieces[p]);
  return FillToLength(std::move(shown), static_cast<int32_t>(word.size()));
}

}  // namespace cardtext
