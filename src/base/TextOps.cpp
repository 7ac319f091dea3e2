/*
 * Small text helpers that share no state and return new values; the 16-bit ones ask ICU about one
 * code unit at a time.
 */
#include "base/TextOps.h"

#include <unicode/uchar.h>

std::u16string ToUpperUnits(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& unit : out) {
    if (U16_IS_SURROGATE(unit)) continue;
    unit = static_cast<char16_t>(u_toupper(unit));  // a BMP unit maps to a BMP unit
  }
  return out;
}

bool IsWhiteSpaceUnit(char16_t unit) {
  return u_hasBinaryProperty(unit, UCHAR_WHITE_SPACE);
}

std::u16string TrimWhiteSpace(std::u16string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsWhiteSpaceUnit(text[begin])) ++begin;
  while (end > begin && IsWhiteSpaceUnit(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

std::string TrimBlanks(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t begin = line.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  // The search for the last non-blank can't fail here, since begin is one: " ab\r" gives begin 1,
  // last 2 and so length 2.
  return std::string(line.substr(begin, line.find_last_not_of(kBlanks) - begin + 1));
}

std::u16string DecimalText(int64_t value) {
  const std::string digits = std::to_string(value);
  // Digits and the minus sign are ASCII, so each char widens to the same code unit.
  return {digits.begin(), digits.end()};
}
