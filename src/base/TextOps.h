#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Case and white space the way the game counts text: one 16-bit code unit at a time, with ICU's
// simple case mapping and the Unicode White_Space property. A unit that is half of a surrogate
// pair is left as it is.
std::u16string ToUpperUnits(std::u16string_view text);
std::u16string TrimWhiteSpace(std::u16string_view text);
bool IsWhiteSpaceUnit(char16_t unit);

// A line of a plain-text file the game or its tools read (a script, a list) without the spaces,
// tabs and carriage returns around it.
std::string TrimBlanks(std::string_view line);

// A whole number in decimal digits, with a minus sign when it is negative, as the screens show it.
std::u16string DecimalText(int64_t value);
