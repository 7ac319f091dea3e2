#include "tools/levels/LevelChecker.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "content/StartOperation.h"
#include "engine/FileSystem.h"
#include "engine/Utf.h"
#include "state/Translation.h"
#include "text/TextOps.h"
#include "tools/levels/AllowList.h"
#include "tools/levels/LevelLanguages.h"
#include "tools/levels/PngSize.h"
#include "tools/levels/SpellDictionaries.h"
#include "tools/levels/WordRules.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLanguages = Translation::kLanguages;

struct WordEntry {
  std::u16string word;
  std::string file;  // "12.txt"
  int line = 0;
  bool readable = true;  // false when the line was not valid UTF-8
};

using LevelWords = std::array<std::vector<WordEntry>, kLanguages>;

// A language key found in a line, the way the loader finds it: anywhere, case-sensitive. A
// two-letter key is taken whole, so the "e:" inside "ge:" is not counted again.
struct KeyHit {
  int language;
  bool twoLetter;
  size_t position;
  const std::u16string& Key() const {
    return (twoLetter ? Translation::langKey2
                      : Translation::langKey)[static_cast<size_t>(language)];
  }
};

std::vector<KeyHit> FindKeys(std::u16string_view line) {
  std::vector<KeyHit> hits;
  for (size_t i = 0; i < line.size();) {
    std::optional<KeyHit> hit;
    for (int l = 0; l < kLanguages && !hit; ++l) {
      if (line.substr(i).starts_with(Translation::langKey2[static_cast<size_t>(l)])) {
        hit = KeyHit{l, true, i};
      }
    }
    for (int l = 0; l < kLanguages && !hit; ++l) {
      if (line.substr(i).starts_with(Translation::langKey[static_cast<size_t>(l)])) {
        hit = KeyHit{l, false, i};
      }
    }
    if (!hit) {
      ++i;
      continue;
    }
    i += hit->Key().size();
    hits.push_back(*hit);
  }
  return hits;
}

// The word the loader makes of the line: every occurrence of the key cut out, ends trimmed.
std::u16string CutKey(std::u16string line, const std::u16string& key) {
  for (size_t at = line.find(key); at != std::u16string::npos; at = line.find(key, at)) {
    line.erase(at, key.size());
  }
  return TrimWhiteSpace(line);
}

std::string Quote(const std::u16string& key) {
  return "\"" + engine::ToUtf8(key) + "\"";
}

bool IsValidUtf8(std::string_view bytes) {
  const int32_t length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes.data(), i, length, c);
    if (c < 0) return false;
  }
  return true;
}

// "Level_12" -> 12; nothing for names the game never asks for, such as "Level_012".
std::optional<int> LevelNumber(const std::string& name) {
  static const std::string prefix = "Level_";
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0') ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(digits);
}

// The folder's entries by name; none, with why in error, when it cannot be listed.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder, std::error_code& error) {
  std::vector<fs::directory_entry> entries;
  error.clear();
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(*it);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

std::string WordFileName(int index) {
  return std::to_string(LevelChecker::kFirstWordFile + index) + ".txt";
}

class CheckRun {
 public:
  CheckRun(const LevelCheckOptions& options, const SpellDictionaries& dictionaries)
      : m_options(options),
        m_dictionaries(dictionaries),
        m_allowList(AllowList::Load(options.allowList, options.allowListShownAs)) {}

  LevelCheckReport Run();

 private:
  void Fault(std::string where, std::string message, int language = -1, std::string word = {}) {
    m_report.faults.push_back(
        {std::move(where),
         language < 0 ? "" : std::string(kLevelLanguages[static_cast<size_t>(language)].code),
         std::move(word), std::move(message)});
  }
  std::string LevelsPath(const std::string& rest) const {
    return m_options.levelsShownAs + "/" + rest;
  }
  std::string ImagesPath(const std::string& rest) const {
    return m_options.imagesShownAs + "/" + rest;
  }

  // The entries of a folder, or a fault saying that it cannot be read.
  std::optional<std::vector<fs::directory_entry>> Entries(const fs::path& folder,
                                                          const std::string& shownAs) {
    std::error_code error;
    std::vector<fs::directory_entry> entries = SortedEntries(folder, error);
    if (!error) return entries;
    Fault(shownAs, "cannot be read: " + error.message());
    return std::nullopt;
  }
  std::set<int> FindLevels();
  void CheckLevel(int level);
  void ReadWordFile(std::string bytes, const std::string& shownAs, const std::string& name,
                    LevelWords& words);
  void ReadLine(std::string_view bytes, const std::string& where, const std::string& name,
                int number, std::array<int, kLanguages>& lines, LevelWords& words);
  void CheckWords(int level, const std::string& textShown, const LevelWords& words);
  void CheckPictureFolders(const std::set<int>& levels);
  void CheckPictures(int level);

  const LevelCheckOptions& m_options;
  const SpellDictionaries& m_dictionaries;
  AllowList m_allowList;
  LevelCheckReport m_report;
};

LevelCheckReport CheckRun::Run() {
  m_report.faults = m_allowList.Faults();
  for (const LevelFault& fault : m_dictionaries.Faults()) m_report.faults.push_back(fault);

  std::error_code error;
  if (!fs::is_directory(m_options.levels, error)) {
    Fault(m_options.levelsShownAs,
          fs::exists(m_options.levels, error) ? "not a folder" : "missing");
    return std::move(m_report);
  }
  const std::set<int> levels = FindLevels();
  for (int level : levels) CheckLevel(level);
  m_report.levels = static_cast<int>(levels.size());
  CheckPictureFolders(levels);
  return std::move(m_report);
}

std::set<int> CheckRun::FindLevels() {
  std::set<int> levels;
  const auto entries = Entries(m_options.levels, m_options.levelsShownAs);
  if (!entries) return levels;
  for (const auto& entry : *entries) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("Level_")) continue;  // the allow-list and the authoring manifest
    const std::optional<int> number = LevelNumber(name);
    std::error_code error;
    if (!number) {
      Fault(LevelsPath(name), "not a level name the game reads (Level_0, Level_1, ...)");
    } else if (!entry.is_directory(error)) {
      Fault(LevelsPath(name), "not a folder");
    } else {
      levels.insert(*number);
    }
  }
  if (levels.empty()) {
    Fault(m_options.levelsShownAs, "no level folders (Level_0, Level_1, ...)");
    return levels;
  }
  // The level screen offers levels by number from 0, so a gap is a level that cannot load.
  int expected = 0;
  for (int level : levels) {
    if (level > expected) {
      const std::string gap = level == expected + 1 ? "Level_" + std::to_string(expected)
                                                    : "Level_" + std::to_string(expected) +
                                                          " to Level_" + std::to_string(level - 1);
      Fault(LevelsPath(gap), "missing (levels run from Level_0 without gaps)");
    }
    expected = level + 1;
    if (level > LevelChecker::kLastScrambledLevel) {
      Fault(LevelsPath("Level_" + std::to_string(level)),
            "the scrambler handles Level_0 to Level_59 only; this level would ship unscrambled");
    }
  }
  return levels;
}

void CheckRun::CheckLevel(int level) {
  const std::string folder = "Level_" + std::to_string(level) + "/text";
  const std::string textShown = LevelsPath(folder);
  const fs::path text = m_options.levels / folder;
  std::error_code error;
  if (!fs::is_directory(text, error)) {
    Fault(textShown, fs::exists(text, error) ? "not a folder" : "missing");
    return;
  }

  std::set<std::string> wordFiles;
  for (int i = 0; i < LevelChecker::kWordsPerLevel; ++i) wordFiles.insert(WordFileName(i));
  // The game loads every text asset in the folder as word lines.
  const auto entries = Entries(text, textShown);
  if (!entries) return;
  for (const auto& entry : *entries) {
    const std::string name = entry.path().filename().string();
    if (wordFiles.count(name) == 0) {
      Fault(textShown + "/" + name,
            "unexpected file; the game reads every file here (word files are 11.txt to 30.txt)");
    }
  }

  LevelWords words;
  for (int i = 0; i < LevelChecker::kWordsPerLevel; ++i) {
    const std::string name = WordFileName(i);
    engine::FileSystem::Read read = engine::FileSystem::ReadRegularFile(
        (text / name).string(), StartOperation::kMaxWordFileBytes);
    if (read.status != engine::FileSystem::Read::Status::Read) {
      Fault(textShown + "/" + name, read.status == engine::FileSystem::Read::Status::Missing
                                        ? "missing"
                                        : "cannot be read: " + read.error);
      continue;
    }
    ReadWordFile(std::move(read.bytes), textShown + "/" + name, name, words);
  }

  std::string counts;
  for (int l = 0; l < kLanguages; ++l) {
    const size_t count = words[static_cast<size_t>(l)].size();
    m_report.words += static_cast<int>(count);
    if (count == LevelChecker::kWordsPerLevel) continue;
    counts += std::string(counts.empty() ? "" : ", ") +
              std::string(kLevelLanguages[static_cast<size_t>(l)].code) + " " +
              std::to_string(count);
  }
  if (!counts.empty()) {
    Fault(textShown, "words per language " + counts + "; a level needs 20 in each");
  }
  CheckWords(level, textShown, words);
}

void CheckRun::ReadWordFile(std::string bytes, const std::string& shownAs, const std::string& name,
                            LevelWords& words) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // The scrambler keeps the mark, and the loader would glue it to the first word.
    Fault(shownAs, "starts with a byte-order mark");
    bytes.erase(0, 3);
  }

  std::array<int, kLanguages> lines{};
  std::string_view rest = bytes;
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\n');
    ReadLine(rest.substr(0, end), shownAs + ":" + std::to_string(number), name, number, lines,
             words);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  for (int l = 0; l < kLanguages; ++l) {
    const int count = lines[static_cast<size_t>(l)];
    if (count == 1) continue;
    const std::string key = Quote(Translation::langKey[static_cast<size_t>(l)]);
    Fault(shownAs,
          count == 0
              ? "no " + key + " line"
              : std::to_string(count) + " " + key + " lines; a file holds one word a language",
          l);
  }
}

void CheckRun::ReadLine(std::string_view bytes, const std::string& where, const std::string& name,
                        int number, std::array<int, kLanguages>& lines, LevelWords& words) {
  const bool readable = IsValidUtf8(bytes);
  const std::u16string line = engine::FromUtf8(bytes);
  const std::vector<KeyHit> hits = FindKeys(line);
  if (hits.empty()) {
    if (!TrimWhiteSpace(line).empty()) Fault(where, "line without a language key");
    return;
  }

  const KeyHit& first = hits.front();
  const bool oneKey = std::all_of(hits.begin(), hits.end(), [&](const KeyHit& hit) {
    return hit.language == first.language && hit.twoLetter == first.twoLetter;
  });
  if (!oneKey) {
    std::string keys;
    for (const KeyHit& hit : hits) keys += (keys.empty() ? "" : " and ") + Quote(hit.Key());
    Fault(where, "two keys in one line: " + keys);
    return;
  }
  const std::u16string word = CutKey(line, first.Key());
  size_t start = 0;
  while (start < line.size() && IsWhiteSpaceUnit(line[start])) ++start;
  if (first.position != start) {
    Fault(where,
          "key " + Quote(first.Key()) +
              " not at the start of the line; the game reads the word \"" + engine::ToUtf8(word) +
              "\"",
          first.language);
    return;
  }
  if (hits.size() > 1) {
    Fault(where, "key " + Quote(first.Key()) + " twice in one line", first.language);
  } else if (first.twoLetter) {
    // "ge:" holds "e:", "fr:" and "pr:" hold "r:", "sp:" holds "p:": another language reads it too.
    Fault(where,
          "two-letter key " + Quote(first.Key()) + "; word files take the one-letter key " +
              Quote(Translation::langKey[static_cast<size_t>(first.language)]),
          first.language);
  }
  if (!readable) Fault(where, "not valid UTF-8", first.language);
  ++lines[static_cast<size_t>(first.language)];
  words[static_cast<size_t>(first.language)].push_back({word, name, number, readable});
}

void CheckRun::CheckWords(int level, const std::string& textShown, const LevelWords& words) {
  const std::string levelName = "Level_" + std::to_string(level);
  for (int l = 0; l < kLanguages; ++l) {
    const std::vector<WordEntry>& list = words[static_cast<size_t>(l)];
    std::map<std::u16string, const WordEntry*> seen;  // upper-cased, as the play loop compares
    for (const WordEntry& entry : list) {
      const std::string where = textShown + "/" + entry.file + ":" + std::to_string(entry.line);
      const std::string word = engine::ToUtf8(entry.word);
      if (!entry.readable) continue;  // already at fault; its letters are guesses

      if (!entry.word.empty()) {
        auto [first, inserted] = seen.emplace(ToUpperUnits(entry.word), &entry);
        if (!inserted) {
          Fault(where,
                "twice in " + levelName + " (also " + first->second->file + ":" +
                    std::to_string(first->second->line) + ")",
                l, word);
        }
      }
      if (std::optional<std::string> fault = LetterFault(entry.word)) {
        Fault(where, *fault, l, word);
        continue;
      }
      if (std::optional<std::string> fault = CapitalsFault(entry.word))
        Fault(where, *fault, l, word);
      if (m_dictionaries.Has(l) && !m_allowList.Allows(l, entry.word) &&
          !m_dictionaries.Accepts(l, entry.word)) {
        Fault(where, "not in the " + m_dictionaries.Name(l) + " dictionary", l, word);
      }
    }

    // The tray holds 20 tiles; a stage whose four words need more cannot be laid out at once.
    for (size_t start = 0; start < list.size(); start += LevelChecker::kWordsPerStage) {
      const size_t end = std::min(list.size(), start + LevelChecker::kWordsPerStage);
      int tiles = 0;
      std::string stageWords;
      for (size_t i = start; i < end; ++i) {
        tiles += TileCount(list[i].word);
        stageWords += (stageWords.empty() ? "" : " ") + engine::ToUtf8(list[i].word);
      }
      if (tiles <= LevelChecker::kTrayTiles) continue;
      Fault(textShown,
            "stage " + std::to_string(start / LevelChecker::kWordsPerStage + 1) + " (" +
                list[start].file + " to " + list[end - 1].file + ") needs " +
                std::to_string(tiles) + " tiles, the tray holds 20: " + stageWords,
            l);
    }
  }
}

void CheckRun::CheckPictureFolders(const std::set<int>& levels) {
  std::error_code error;
  if (!fs::is_directory(m_options.images, error)) {
    Fault(m_options.imagesShownAs,
          fs::exists(m_options.images, error) ? "not a folder" : "missing");
    return;
  }
  const auto entries = Entries(m_options.images, m_options.imagesShownAs);
  if (!entries) return;
  for (const auto& entry : *entries) {
    const std::string name = entry.path().filename().string();
    const std::optional<int> number = LevelNumber(name);
    if (!number || !entry.is_directory(error)) continue;
    if (levels.count(*number) == 0) {
      Fault(ImagesPath(name),
            "pictures for a level without word files in " + m_options.levelsShownAs);
    }
    // The build copies these under the real word files, and the game reads them all.
    if (fs::exists(entry.path() / "text", error)) {
      Fault(ImagesPath(name + "/text"), "word files belong in " + LevelsPath(name + "/text"));
    }
  }
  for (int level : levels) CheckPictures(level);
}

void CheckRun::CheckPictures(int level) {
  const std::string folder = "Level_" + std::to_string(level) + "/image";
  const std::string shown = ImagesPath(folder);
  const fs::path images = m_options.images / folder;
  std::error_code error;
  if (!fs::is_directory(images, error)) {
    Fault(shown, fs::exists(images, error) ? "not a folder" : "missing");
    return;
  }
  std::set<std::string> expected;
  for (int k = 1; k <= LevelChecker::kPictures; ++k) expected.insert(std::to_string(k) + ".png");

  // The play screen takes every picture here, in name order, as the stages' photos.
  std::set<std::string> found;
  const auto entries = Entries(images, shown);
  if (!entries) return;
  for (const auto& entry : *entries) {
    const std::string name = entry.path().filename().string();
    if (expected.count(name) == 0 || !entry.is_regular_file(error)) {
      Fault(shown + "/" + name, "unexpected file; a level has the pictures 1.png to 5.png");
      continue;
    }
    found.insert(name);
    const auto size = ReadPngSize(entry.path());
    if (const std::string* fault = std::get_if<std::string>(&size)) {
      Fault(shown + "/" + name, *fault);
      continue;
    }
    ++m_report.pictures;
    const PngSize png = std::get<PngSize>(size);
    // 4:3 with the height within one pixel of three quarters of the width.
    const int64_t off = int64_t{png.height} * 4 - int64_t{png.width} * 3;
    if (off > 4 || off < -4) {
      Fault(shown + "/" + name,
            std::to_string(png.width) + "x" + std::to_string(png.height) + ", not 4:3");
    }
  }
  for (const std::string& name : expected) {
    if (found.count(name) == 0 && !fs::exists(images / name, error)) {
      Fault(shown + "/" + name, "missing");
    }
  }
}

}  // namespace

LevelChecker::LevelChecker(const SpellDictionaries& dictionaries) : m_dictionaries(dictionaries) {}

LevelCheckReport LevelChecker::Check(const LevelCheckOptions& options) const {
  return CheckRun(options, m_dictionaries).Run();
}
