#pragma once
#include <optional>
#include <string>
#include <string_view>

// Rules for a single word as the game will use it: cut into tiles of two 16-bit code units and
// shown upper-cased one unit at a time.

// Tray tiles the word takes: one per two code units, the last one possibly single.
int TileCount(std::u16string_view word);

// Why the word is not made of letters only (an empty word, a blank, a non-letter, a letter that a
// two-unit tile could split), or nothing.
std::optional<std::string> LetterFault(std::u16string_view word);

// Why the word's capitals would look wrong after per-unit upper-casing (a letter without a
// capital, such as "ß", or one whose capital reads back as another letter), or nothing.
std::optional<std::string> CapitalsFault(std::u16string_view word);
