/*
 * Checks a level word as the game shows it, in 16-bit code units rather than whole characters.
 * LetterFault walks the code points and CapitalsFault compares the word unit by unit with its
 * upper-cased form. Both stop at the first fault and return its message, or nothing when there is
 * none.
 */
#include "tools/levels/WordRules.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdio>

#include "base/TextOps.h"
#include "base/Utf.h"

namespace {

std::string CodePointName(UChar32 c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

std::string Quoted(UChar32 c) {
  if (U_IS_SURROGATE(c)) return CodePointName(c);  // UTF-8 cannot show a lone half
  char16_t units[2];
  int32_t length = 0;
  U16_APPEND_UNSAFE(units, length, c);
  return "\"" + base::ToUtf8(std::u16string_view(units, static_cast<size_t>(length))) + "\" (" +
         CodePointName(c) + ")";
}

}  // namespace

int TileCount(std::u16string_view word) {
  // Adding 1 rounds up: 5 units take (5 + 1) / 2 = 3 tiles, and an empty word takes 0.
  return static_cast<int>((word.size() + 1) / 2);
}

std::optional<std::string> LetterFault(std::u16string_view word) {
  if (word.empty()) return "empty word";
  const int32_t length = static_cast<int32_t>(word.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // Moves i past the whole code point; a lone surrogate comes out as itself and is refused below
    // as a non-letter.
    U16_NEXT(word.data(), i, length, c);
    if (u_isUWhiteSpace(c)) return "blank in the word";
    if (!u_isalpha(c)) return "non-letter " + Quoted(c) + " in the word";
    if (!U_IS_BMP(c)) return "letter " + Quoted(c) + " takes two code units; a tile could split it";
  }
  return std::nullopt;
}

std::optional<std::string> CapitalsFault(std::u16string_view word) {
  const std::u16string upper = ToUpperUnits(word);
  for (size_t i = 0; i < word.size(); ++i) {
    const char16_t unit = word[i];
    if (U16_IS_SURROGATE(unit)) continue;
    const UChar32 capital = upper[i];
    if (u_isULowercase(capital)) {
      return "capitals look wrong: " + Quoted(unit) + " has no capital, the tiles show \"" +
             base::ToUtf8(upper) + "\"";
    }
    // "ı" upper-cased to "I" reads back as "i", not "ı", so it ends here.
    if (u_tolower(capital) != u_tolower(unit)) {
      return "capitals look wrong: " + Quoted(unit) + " upper-cases to " + Quoted(capital) +
             ", which is the capital of another letter";
    }
  }
  return std::nullopt;
}
