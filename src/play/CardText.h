#pragma once
#include <cstdint>
#include <string>

// The three forms an answer card shows, spaced with one blank between code units.
namespace cardtext {

inline constexpr char16_t kBullet = u'\u25CF';

// One bullet per code unit of the word.
std::u16string Hidden(const std::u16string& word);
// The word upper-cased.
std::u16string Solved(const std::u16string& word);
// The upper-cased text of the word's first k tiles, then bullets up to the word's length; a k
// beyond the word's tiles reveals the tiles there are.
std::u16string Revealed(const std::u16string& word, int32_t k);
// A revealed text filled with bullets up to length units, spaced.
std::u16string FillToLength(std::u16string revealed, int32_t length);

}  // namespace cardtext
