/*
 * Picks one language's words out of a word file, line by line, and appends them to the caller's
 * list.
 */
#include "content/LevelWords.h"

#include "base/TextOps.h"

std::u16string CutAll(std::u16string_view text, std::u16string_view key) {
  // An empty key would be found at the same place forever.
  if (key.empty()) return std::u16string(text);
  std::u16string out;
  size_t from = 0;
  for (size_t at = text.find(key); at != std::u16string_view::npos; at = text.find(key, from)) {
    out.append(text.substr(from, at - from));
    from = at + key.size();
  }
  out.append(text.substr(from));
  return out;
}

void AppendLevelWords(std::u16string_view text, const std::u16string& langkey,
                      const std::u16string& langkey2, std::vector<std::u16string>& words) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string line(text.substr(start, end - start));
    if (line.find(langkey) != std::u16string::npos) {
      line = TrimWhiteSpace(CutAll(line, langkey));
      words.push_back(line);
    }
    // This searches the line as cut above: with keys "a" and "bc", "xabcy" gives "xbcy" and then
    // "xy".
    if (line.find(langkey2) != std::u16string::npos) {
      line = TrimWhiteSpace(CutAll(line, langkey2));
      words.push_back(line);
    }
    // After the last line, end is text.size(), so start passes it and the loop ends.
    start = end + 1;
  }
}
