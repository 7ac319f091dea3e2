#pragma once
#include <string>
#include <string_view>
#include <vector>

// The word lines of one unscrambled word file: every line that contains the one-letter key gives
// the line with each occurrence of the key cut out and trimmed; then that line, if it contains
// the two-letter key, gives itself with those cut out and trimmed too. Lines are split at line
// feeds only, so a carriage return is trimmed as white space.
void AppendLevelWords(std::u16string_view text, const std::u16string& langkey,
                      const std::u16string& langkey2, std::vector<std::u16string>& words);

// text with every occurrence of key removed, scanning left to right.
std::u16string CutAll(std::u16string_view text, std::u16string_view key);
