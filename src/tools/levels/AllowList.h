#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/levels/LevelFault.h"

// Real words a dictionary lacks, one a line: "LANG WORD  # reason", and words the game may use in
// more than one level, such as two meanings spelled alike: "LANG WORD repeated  # reason". Lines
// that are blank or start with '#' are comments. An entry without a reason lets nothing through
// and is itself a fault.
class AllowList {
 public:
  // A missing file is an empty list; one that is there but cannot be read is a fault. shownAs
  // names the file in fault lines.
  static AllowList Load(const std::filesystem::path& file, const std::string& shownAs);

  bool Allows(int language, std::u16string_view word) const;
  bool AllowsRepeat(int language, std::u16string_view word) const;
  const std::vector<LevelFault>& Faults() const { return m_faults; }

 private:
  // Words upper-cased, as the game compares.
  std::set<std::pair<int, std::u16string>> m_words;
  std::set<std::pair<int, std::u16string>> m_repeats;
  std::vector<LevelFault> m_faults;
};
