#pragma once
#include <cstdint>
#include <vector>

#include "state/SaveValue.h"

// The play screen's reading of the current language's progress. The save file may have been
// written by any program, so every value is taken within what the screen can index.
namespace progress {

// The saved stage start: 0, 4, 8, 12 or 16; anything else reads as 0.
int32_t StageStart(const SaveValue& saves);
// Tiles revealed by small hints for a word: 0 for none or an entry the list lacks or that is
// below -1; -1 for a finished word.
int32_t SmallHints(const SaveValue& saves, int32_t word);
// Pads the hint counts to one entry a word, so that an entry can be set by word index.
void PadSmallHints(SaveValue& saves);
// The distinct solved word indexes that lie inside a list of wordCount words, ascending.
std::vector<int32_t> SolvedWords(const SaveValue& saves, size_t wordCount);

}  // namespace progress
