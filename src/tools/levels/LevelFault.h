#pragma once
#include <string>

// One fault the level checker found; it prints as one line:
//   WHERE: [LANG: ]["WORD": ]MESSAGE
struct LevelFault {
  std::string where;     // folder or file, with ":LINE" where a line is at fault
  std::string language;  // language code, or empty
  std::string word;      // UTF-8, or empty
  std::string message;
  // The rule broken, for the content rules a run may report without failing on them
  // ("composed", "reused", "theme", "extra", "lower-case"); empty for the others.
  std::string rule = {};

  std::string ToLine() const;
};
