/*
 * Parses the allow-list file into two sets of language and upper-cased word, one for words a
 * dictionary lacks and one for permitted repeats, and answers lookups against them. Load works
 * line by line: a bad line adds a fault with its number and is skipped, so the other entries still
 * count.
 */
#include "tools/levels/AllowList.h"

#include <sstream>

#include "base/TextOps.h"
#include "base/Utf.h"
#include "engine/FileSystem.h"
#include "tools/levels/LevelLanguages.h"

namespace {

// Some hundred thousand entries, far more than the levels could use.
constexpr size_t kMaxAllowListBytes = size_t{8} << 20;

}  // namespace

AllowList AllowList::Load(const std::filesystem::path& file, const std::string& shownAs) {
  AllowList list;
  const engine::FileSystem::Read read =
      engine::FileSystem::ReadRegularFile(file.string(), kMaxAllowListBytes);
  if (read.status == engine::FileSystem::Read::Status::Refused)
    list.m_faults.push_back({shownAs, "", "", "cannot be read: " + read.error});
  std::istringstream in(read.bytes);
  std::string line;
  // The number also advances over comments and blank lines, which keeps the reported place equal
  // to the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = shownAs + ":" + std::to_string(number);
    const std::string text = TrimBlanks(line);
    if (text.empty() || text[0] == '#') continue;
    const size_t hash = text.find('#');
    const std::string entry = TrimBlanks(text.substr(0, hash));
    const std::string reason = hash == std::string::npos ? "" : TrimBlanks(text.substr(hash + 1));

    std::istringstream fields(entry);
    std::string code, word, extra;
    fields >> code >> word >> extra;
    const bool repeat = extra == "repeated";
    std::string more;
    // Picks up a fourth field: "en jam repeated" leaves it empty, "en jam repeated twice" makes
    // the entry malformed.
    fields >> more;
    if (word.empty() || (!extra.empty() && !repeat) || !more.empty()) {
      list.m_faults.push_back(
          {where, "", "",
           "entry is not \"LANG WORD  # reason\" or \"LANG WORD repeated  # reason\""});
      continue;
    }
    const std::optional<int> language = LanguageOfCode(code);
    if (!language) {
      list.m_faults.push_back(
          {where, "", "", "unknown language \"" + code + "\" (en fr ru es pt de it)"});
      continue;
    }
    if (reason.empty()) {
      list.m_faults.push_back({where, code, word, "allow-list entry without a reason after '#'"});
      continue;
    }
    (repeat ? list.m_repeats : list.m_words).emplace(*language, ToUpperUnits(base::FromUtf8(word)));
  }
  return list;
}

// Upper-casing matches what Load stored, so "Jam" and "jam" give the same answer.
bool AllowList::Allows(int language, std::u16string_view word) const {
  return m_words.count({language, ToUpperUnits(word)}) > 0;
}

bool AllowList::AllowsRepeat(int language, std::u16string_view word) const {
  return m_repeats.count({language, ToUpperUnits(word)}) > 0;
}
