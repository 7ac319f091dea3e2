/*
 * Checks the level word files, their pictures and the picture manifest, gathering faults in one
 * report instead of stopping at the first. Check builds a CheckRun and runs it: FindLevels yields
 * the level numbers, CheckLevel parses and checks a level's words and keeps them in m_levelWords,
 * CheckPictureFolders looks at the PNG files, and CheckManifest matches its stages against the
 * kept words. Hence the word pass has to come before the manifest pass. Words are kept by language
 * in file order, and a word's place in that list is what ties it to a stage and to its manifest
 * entry.
 */
#include "tools/levels/LevelChecker.h"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "base/TextOps.h"
#include "base/Utf.h"
#include "content/LevelWords.h"
#include "content/StartOperation.h"
#include "engine/FileSystem.h"
#include "play/CreateButtonWithText.h"
#include "state/Translation.h"
#include "tools/levels/AllowList.h"
#include "tools/levels/LevelLanguages.h"
#include "tools/levels/PngDecoder.h"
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
  // The reference points into Translation's static tables, so it stays valid after the hit is
  // gone.
  const std::u16string& Key() const {
    return (twoLetter ? Translation::langKey2
                      : Translation::langKey)[static_cast<size_t>(language)];
  }
};

// Walks the line once, trying the two-letter keys before the one-letter keys at each position. A
// key in the middle of text counts as well: "cafe: tea" gives one hit, English, one-letter,
// position 3.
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
    // Stepping over the whole key is what keeps a one-letter key inside a two-letter one from
    // being found; stepping by one unit would report "pr:" as Portuguese and again as Russian.
    i += hit->Key().size();
    hits.push_back(*hit);
  }
  return hits;
}

std::string Quote(const std::u16string& key) {
  std::string quoted = "\"";  // appended piece by piece: GCC 12 warns falsely on "x" + s + "y"
  quoted += base::ToUtf8(key);
  quoted += '"';
  return quoted;
}

// "Level_12" -> 12; nothing for names the game never asks for, such as "Level_012".
std::optional<int> LevelNumber(const std::string& name) {
  static const std::string prefix = "Level_";
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  // Six digits at most keep the value below what int holds, so stoi cannot throw. "0" passes,
  // while "00" and "07" fall to the leading-zero test.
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
  // Opening and stepping report through error instead of throwing. A failure half-way ends the
  // loop with the entries gathered so far, and CheckRun::Entries then drops them.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(*it);
  // A directory is listed in no fixed order; sorting gives the same report on each run. The order
  // is that of text, so Level_10 comes before Level_2.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

// The composer finds "farmer" as farmer-default.svg: both name one emoji.
std::string EmojiName(std::string name) {
  static const std::string variant = "-default";
  if (name.ends_with(variant)) name.resize(name.size() - variant.size());
  return name;
}

std::string WordFileName(int index) {
  return std::to_string(LevelChecker::kFirstWordFile + index) + ".txt";
}

// A stage's word as its picture draws it, for the manifest's checks across the game.
struct Picture {
  // The place text made by CheckManifest, the shown manifest name followed by ": Level_3 stage 2".
  // Messages that refer to another stage cut off the name and the two characters after it.
  std::string stage;
  std::array<std::u16string, kLanguages> words;  // upper-cased, as the game compares
  std::string english;
};
// A word drawn by several emoji, where it is drawn: an emoji that draws a word on its own must
// not stand in another word's picture.
struct Composed {
  Picture picture;
  std::vector<std::string> names;
  std::string key;
};
struct ManifestPictures {
  std::map<std::string, Picture> pictures;  // by the emoji drawing it: "jar + strawberry"
  std::vector<Composed> composed;
  std::vector<std::pair<std::string, std::string>> extras;  // where, emoji
};

// The state of one check. It keeps references to the options and dictionaries, which have to
// outlive it, and Run moves the report out, so an object serves for one Run. The maps filled while
// reading levels are what the later manifest check works from.
class CheckRun {
 public:
  CheckRun(const LevelCheckOptions& options, const SpellDictionaries& dictionaries)
      : m_options(options),
        m_dictionaries(dictionaries),
        m_allowList(AllowList::Load(options.allowList, options.allowListShownAs)) {}

  LevelCheckReport Run();

 private:
  // A language of -1 leaves the language column empty; other values index kLevelLanguages. The
  // rule is a short tag such as "lower-case" or "theme", given by some checks and empty for the
  // rest.
  void Fault(std::string where, std::string message, int language = -1, std::string word = {},
             std::string rule = {}) {
    m_report.faults.push_back(
        {std::move(where),
         language < 0 ? "" : std::string(kLevelLanguages[static_cast<size_t>(language)].code),
         std::move(word), std::move(message), std::move(rule)});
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
  void CheckRepeat(int language, const std::string& levelName, const std::string& where,
                   const WordEntry& entry);
  void CheckStagePrefixes(int language, const std::string& textShown,
                          const std::vector<WordEntry>& stage);
  void CheckPictureFolders(const std::set<int>& levels);
  void CheckPictures(int level);
  void CheckManifest();
  // The manifest's stages; none, reported, when it cannot be read as an array.
  std::optional<nlohmann::json> ReadManifest();
  static bool WellFormedStage(const nlohmann::json& stage);
  // The words of one stage against its emoji: every word has an object, one picture one word,
  // at most one composed word.
  void CheckStagePicture(const std::string& where, int index, const nlohmann::json& emoji,
                         const LevelWords& words, ManifestPictures& seen);
  // Across the game: an emoji that draws a word alone stands in no other word's picture, and
  // no extra is an answer's emoji.
  void CheckEmojiMeanings(const ManifestPictures& seen);
  void CheckTheme(const std::string& where, const nlohmann::json& theme);

  const LevelCheckOptions& m_options;
  const SpellDictionaries& m_dictionaries;
  AllowList m_allowList;
  LevelCheckReport m_report;
  std::map<int, LevelWords> m_levelWords;
  std::set<int> m_unreadLevels;  // levels whose text folder is there but could not be read
  // Each word's first use in the game, by language and upper-cased word: "Level_3/text/12.txt:2".
  std::map<std::pair<int, std::u16string>, std::string> m_firstUse;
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
  // A set yields levels in rising order, so the first use recorded for a repeated word is the one
  // in the lowest level.
  for (int level : levels) CheckLevel(level);
  m_report.levels = static_cast<int>(levels.size());
  CheckPictureFolders(levels);
  // With no levels found, each well-formed stage would be reported as lacking word files, on top
  // of the one fault that explains it.
  if (!levels.empty()) CheckManifest();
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
  // For levels 0, 1 and 5, expected is 2 when 5 comes up, so one fault names "Level_2 to Level_4"
  // and expected becomes 6. Levels 0 and 2 give "Level_1".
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

// Reads one level's word files and checks them. A missing or refused file costs its own words
// alone: the loop goes on, and the language counts then come out short as well.
void CheckRun::CheckLevel(int level) {
  const std::string folder = "Level_" + std::to_string(level) + "/text";
  const std::string textShown = LevelsPath(folder);
  const fs::path text = m_options.levels / folder;
  std::error_code error;
  if (!fs::is_directory(text, error)) {
    const bool exists = fs::exists(text, error);
    Fault(textShown, exists ? "not a folder" : "missing");
    // Marks a text folder that is there but not usable, so CheckManifest stays silent about its
    // stages. A missing folder is not marked, and its stages are reported.
    if (exists) m_unreadLevels.insert(level);
    return;
  }

  std::set<std::string> wordFiles;
  for (int i = 0; i < Translation::kWordsPerLevel; ++i) wordFiles.insert(WordFileName(i));
  // The game loads every text asset in the folder as word lines.
  const auto entries = Entries(text, textShown);
  if (!entries) {
    m_unreadLevels.insert(level);
    return;
  }
  for (const auto& entry : *entries) {
    const std::string name = entry.path().filename().string();
    if (wordFiles.count(name) == 0) {
      Fault(textShown + "/" + name,
            "unexpected file; the game reads every file here (word files are 11.txt to 30.txt)");
    }
  }

  LevelWords words;
  for (int i = 0; i < Translation::kWordsPerLevel; ++i) {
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
    // If one file lacks its English line and the rest is complete, the message reads "en 19" and
    // names no other language.
    if (count == Translation::kWordsPerLevel) continue;
    counts += std::string(counts.empty() ? "" : ", ") +
              std::string(kLevelLanguages[static_cast<size_t>(l)].code) + " " +
              std::to_string(count);
  }
  if (!counts.empty()) {
    Fault(textShown, "words per language " + counts + "; a level needs 20 in each");
  }
  // Has to run before the next line, which moves words away.
  CheckWords(level, textShown, words);
  m_levelWords[level] = std::move(words);
}

void CheckRun::ReadWordFile(std::string bytes, const std::string& shownAs, const std::string& name,
                            LevelWords& words) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // The scrambler keeps the mark, and the loader would glue it to the first word.
    Fault(shownAs, "starts with a byte-order mark");
    bytes.erase(0, 3);
  }

  std::array<int, kLanguages> lines{};
  // A view into bytes, so it is taken after the erase, which would leave an earlier view pointing
  // at moved text.
  std::string_view rest = bytes;
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\n');
    ReadLine(rest.substr(0, end), shownAs + ":" + std::to_string(number), name, number, lines,
             words);
    // A final newline leaves rest empty and ends the loop, so "e:jam\n" is one line and not two.
    // An empty line in the middle is still passed on and counted, which keeps the numbers true to
    // the file.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  for (int l = 0; l < kLanguages; ++l) {
    // Counts the lines ReadLine accepted. A line it turned down, for two keys or for a key not at
    // the start, is missing here, so such a file may get a "no ... line" fault in addition.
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

// Turns one line into a word of one language. No key, different keys or a key behind other text
// ends it without a word; a doubled key, a two-letter key or bad UTF-8 is reported but the word is
// kept, so the later checks and counts still see it.
void CheckRun::ReadLine(std::string_view bytes, const std::string& where, const std::string& name,
                        int number, std::array<int, kLanguages>& lines, LevelWords& words) {
  const bool readable = base::IsUtf8(bytes);
  const std::u16string line = base::FromUtf8(bytes);
  const std::vector<KeyHit> hits = FindKeys(line);
  if (hits.empty()) {
    if (!TrimWhiteSpace(line).empty()) Fault(where, "line without a language key");
    return;
  }

  const KeyHit& first = hits.front();
  // Both fields have to agree: "e:jam en:tea" holds two different keys although both mean English,
  // while "e:jam e:tea" is one key twice and goes on to the test further down.
  const bool oneKey = std::all_of(hits.begin(), hits.end(), [&](const KeyHit& hit) {
    return hit.language == first.language && hit.twoLetter == first.twoLetter;
  });
  if (!oneKey) {
    std::string keys;
    for (const KeyHit& hit : hits) keys += (keys.empty() ? "" : " and ") + Quote(hit.Key());
    Fault(where, "two keys in one line: " + keys);
    return;
  }
  // The word the loader makes of the line.
  const std::u16string word = TrimWhiteSpace(CutAll(line, first.Key()));
  size_t start = 0;
  while (start < line.size() && IsWhiteSpaceUnit(line[start])) ++start;
  // Leading blanks are allowed: in "  e:jam" both values are 2. In "xe:jam" the key is at 1 and
  // start is 0, which is a fault.
  if (first.position != start) {
    Fault(where,
          "key " + Quote(first.Key()) +
              " not at the start of the line; the game reads the word \"" + base::ToUtf8(word) +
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
  // An unreadable word is added as well, since it fills its place in the stage and in the language
  // count; its readable flag keeps the spelling and prefix checks off it.
  words[static_cast<size_t>(first.language)].push_back({word, name, number, readable});
}

// Goes through each language twice: word by word for repeats, letters, capitals and spelling, then
// stage by stage for prefixes and tiles. A word with a letter fault gets no spelling fault on top.
void CheckRun::CheckWords(int level, const std::string& textShown, const LevelWords& words) {
  const std::string levelName = "Level_" + std::to_string(level);
  for (int l = 0; l < kLanguages; ++l) {
    const std::vector<WordEntry>& list = words[static_cast<size_t>(l)];
    std::map<std::u16string, const WordEntry*> seen;  // upper-cased, as the play loop compares
    for (const WordEntry& entry : list) {
      const std::string where = textShown + "/" + entry.file + ":" + std::to_string(entry.line);
      const std::string word = base::ToUtf8(entry.word);
      if (!entry.readable) continue;  // already at fault; its letters are guesses

      // An empty word takes no part in the repeat checks but still goes to LetterFault.
      if (!entry.word.empty()) {
        // emplace keeps the entry already there, so a third use names the first one too, not the
        // second. "Jam" and "jam" share a key.
        auto [first, inserted] = seen.emplace(ToUpperUnits(entry.word), &entry);
        if (!inserted) {
          Fault(where,
                "twice in " + levelName + " (also " + first->second->file + ":" +
                    std::to_string(first->second->line) + ")",
                l, word);
        }
        CheckRepeat(l, levelName, where, entry);
      }
      if (std::optional<std::string> fault = LetterFault(entry.word)) {
        Fault(where, *fault, l, word);
        continue;
      }
      if (std::optional<std::string> fault = CapitalsFault(entry.word))
        Fault(where, *fault, l, word);
      if (m_dictionaries.Has(l) && !m_allowList.Allows(l, entry.word) &&
          !m_dictionaries.Accepts(l, entry.word)) {
        if (m_dictionaries.AcceptsCapitalised(l, entry.word)) {
          // "чили" is there only as the country, "bacon" only as a surname.
          Fault(where,
                "in the " + m_dictionaries.Name(l) +
                    " dictionary only with a capital; a lower-case word must be there in lower "
                    "case, or " +
                    m_options.allowListShownAs + " gives the reason",
                l, word, "lower-case");
        } else {
          Fault(where, "not in the " + m_dictionaries.Name(l) + " dictionary", l, word);
        }
      }
    }

    // The tray holds 20 tiles; a stage whose four words need more cannot be laid out at once.
    for (size_t start = 0; start < list.size(); start += LevelChecker::kWordsPerStage) {
      // With 19 words the last stage runs from 16 to 19 and holds three; an empty list has no
      // stages.
      const size_t end = std::min(list.size(), start + LevelChecker::kWordsPerStage);
      CheckStagePrefixes(l, textShown,
                         std::vector<WordEntry>(list.begin() + static_cast<std::ptrdiff_t>(start),
                                                list.begin() + static_cast<std::ptrdiff_t>(end)));
      int tiles = 0;
      std::string stageWords;
      for (size_t i = start; i < end; ++i) {
        tiles += TileCount(list[i].word);
        if (!stageWords.empty()) stageWords += ' ';
        stageWords += base::ToUtf8(list[i].word);
      }
      // A sum equal to the limit still fits. Stage tile counts of 5, 4, 6 and 5 make 20 and pass;
      // one tile more is reported.
      if (tiles <= CreateButtonWithText::kTrayLimit) continue;
      Fault(textShown,
            "stage " + std::to_string(start / LevelChecker::kWordsPerStage + 1) + " (" +
                list[start].file + " to " + list[end - 1].file + ") needs " +
                std::to_string(tiles) + " tiles, the tray holds 20: " + stageWords,
            l);
    }
  }
}

void CheckRun::CheckRepeat(int language, const std::string& levelName, const std::string& where,
                           const WordEntry& entry) {
  // Relative to the levels folder, so that it begins with levelName and a slash, which the test
  // below relies on.
  const std::string place = levelName + "/text/" + entry.file + ":" + std::to_string(entry.line);
  // The first place stays stored. A word of Level_1 used again in Level_4 and Level_7 is reported
  // in both, each time against Level_1. The slash in the comparison keeps "Level_1" from matching
  // "Level_12".
  const auto [first, fresh] =
      m_firstUse.emplace(std::make_pair(language, ToUpperUnits(entry.word)), place);
  // A repeat within the level is already a fault of its own.
  if (fresh || first->second.starts_with(levelName + "/")) return;
  if (m_allowList.AllowsRepeat(language, entry.word)) return;
  Fault(where,
        "also in " + first->second + "; a word is used once in the game unless " +
            m_options.allowListShownAs + " gives the reason (\"LANG WORD repeated  # reason\")",
        language, base::ToUtf8(entry.word));
}

// A word that begins another word of its stage is solved on its own while the player is still
// building the longer one.
void CheckRun::CheckStagePrefixes(int language, const std::string& textShown,
                                  const std::vector<WordEntry>& stage) {
  // Compares each word of the stage with each other one, upper-cased. For "car" and "carpet" the
  // fault is placed on carpet's line.
  for (const WordEntry& shorter : stage) {
    const std::u16string start = ToUpperUnits(shorter.word);
    if (!shorter.readable || start.empty()) continue;
    for (const WordEntry& longer : stage) {
      const std::u16string whole = ToUpperUnits(longer.word);
      // The size test leaves out the word itself and equal words, which CheckWords reports as used
      // twice.
      if (!longer.readable || whole.size() <= start.size() || !whole.starts_with(start)) continue;
      Fault(textShown + "/" + longer.file + ":" + std::to_string(longer.line),
            "begins with \"" + base::ToUtf8(shorter.word) + "\" (" + shorter.file +
                ") of the same stage, which the player would solve inside it",
            language, base::ToUtf8(longer.word));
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
  // Goes by the levels, not by the folders found, so a level without a picture folder is reported
  // as missing.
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
    // A folder named 3.png counts as unexpected too; it does not enter found, and the exists test
    // at the end keeps it from being reported as missing as well.
    if (expected.count(name) == 0 || !entry.is_regular_file(error)) {
      Fault(shown + "/" + name, "unexpected file; a level has the pictures 1.png to 5.png");
      continue;
    }
    found.insert(name);
    const auto size = PngDecoder::Decode(entry.path());
    if (const std::string* fault = std::get_if<std::string>(&size)) {
      Fault(shown + "/" + name, *fault);
      continue;
    }
    ++m_report.pictures;
    const PngSize png = std::get<PngSize>(size);
    // 4:3 with the height within one pixel of three quarters of the width.
    const int64_t off = int64_t{png.height} * 4 - int64_t{png.width} * 3;
    // One pixel of height is worth 4 here. 800x600 gives 0 and 801x600 gives -3, which pass;
    // 802x600 gives -6 and is reported.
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

// A picture manifest is a few hundred kilobytes.
constexpr size_t kMaxManifestBytes = size_t{16} << 20;

// The manifest names, for every stage, the emoji that show each of its words; a word may be shown
// by several together ("jar" and "strawberry" for jam). The same emoji, or the same set, standing
// for two different words would leave the player one picture and two answers; an extra that sets
// the scene must not be an emoji that shows a word on its own, or the player takes it for one.
void CheckRun::CheckManifest() {
  const std::optional<nlohmann::json> stages = ReadManifest();
  if (!stages) return;
  const std::string& shown = m_options.manifestShownAs;
  ManifestPictures seen;
  std::set<std::pair<int64_t, int64_t>> stagesSeen;
  for (size_t n = 0; n < stages->size(); ++n) {
    const nlohmann::json& stage = (*stages)[n];
    if (!WellFormedStage(stage)) {
      Fault(shown, "entry " + std::to_string(n + 1) +
                       " is not {\"level\": 0..59, \"stage\": 0..4, \"emoji\": [{\"name\": "
                       "..., \"word\": 0..3 or null}, ...]}");
      continue;
    }
    // WellFormedStage has established that both are integers in a small range, so get neither
    // throws nor cuts the value.
    const int level = stage["level"].get<int>();
    const int index = stage["stage"].get<int>();
    const std::string where =
        shown + ": Level_" + std::to_string(level) + " stage " + std::to_string(index + 1);
    if (!stagesSeen.emplace(level, index).second) {
      Fault(where, "twice");
      continue;
    }
    const auto words = m_levelWords.find(level);
    if (words == m_levelWords.end()) {
      // A level whose words could not be read has been reported already.
      if (!m_unreadLevels.contains(level)) Fault(where, "a stage of a level without word files");
      continue;
    }
    // A stage without the key hands over a null value, which CheckTheme treats as no theme.
    CheckTheme(where, stage.value("theme", nlohmann::json()));
    CheckStagePicture(where, index, stage["emoji"], words->second, seen);
  }
  // Waits for the end of the loop, as the stage where an emoji draws a word alone may come after
  // the stage that uses it otherwise.
  CheckEmojiMeanings(seen);
}

std::optional<nlohmann::json> CheckRun::ReadManifest() {
  const std::string& shown = m_options.manifestShownAs;
  engine::FileSystem::Read read =
      engine::FileSystem::ReadRegularFile(m_options.manifest, kMaxManifestBytes);
  if (read.status != engine::FileSystem::Read::Status::Read) {
    Fault(shown, read.status == engine::FileSystem::Read::Status::Missing
                     ? "missing; it names the emoji that show each stage's words"
                     : "cannot be read: " + read.error);
    return std::nullopt;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
  // and not a throw.
  nlohmann::json stages = nlohmann::json::parse(read.bytes, nullptr, false);
  if (stages.is_discarded() || !stages.is_array()) {
    Fault(shown, "not a JSON array of stages");
    return std::nullopt;
  }
  return stages;
}

// Checks the shape of one entry, so that the code after it can read the fields without testing
// them. An emoji item needs a name and a word, where null marks an extra and 0 to 3 the word it
// shows.
bool CheckRun::WellFormedStage(const nlohmann::json& stage) {
  const auto isIndex = [](const nlohmann::json& value, int64_t last) {
    // A missing field arrives as null and fails the integer test, as do 2.0 and "2".
    return value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= last;
  };
  // is_object comes first because value throws on anything else; the && chain stops there.
  bool wellFormed =
      stage.is_object() &&
      isIndex(stage.value("level", nlohmann::json()), LevelChecker::kLastScrambledLevel) &&
      isIndex(stage.value("stage", nlohmann::json()), LevelChecker::kPictures - 1) &&
      stage.contains("emoji") && stage["emoji"].is_array();
  // If the outer shape failed, an empty array stands in, since stage may have no "emoji" to go
  // through.
  for (const nlohmann::json& item : wellFormed ? stage["emoji"] : nlohmann::json::array()) {
    wellFormed =
        wellFormed && item.is_object() && item.contains("name") && item["name"].is_string() &&
        item.contains("word") &&
        (item["word"].is_null() || isIndex(item["word"], LevelChecker::kWordsPerStage - 1));
  }
  return wellFormed;
}

// Groups the stage's emoji by the word they show, then ties each word to its entries in the
// language lists. Besides reporting, it adds to seen, against which later stages are compared.
void CheckRun::CheckStagePicture(const std::string& where, int index, const nlohmann::json& emoji,
                                 const LevelWords& words, ManifestPictures& seen) {
  const std::string& shown = m_options.manifestShownAs;
  std::map<int, std::vector<std::string>> objects;
  for (const nlohmann::json& item : emoji) {
    if (!item["word"].is_null()) {
      objects[item["word"].get<int>()].push_back(EmojiName(item["name"].get<std::string>()));
    } else {
      seen.extras.emplace_back(where, EmojiName(item["name"].get<std::string>()));
    }
  }
  std::vector<std::string> composedHere;
  for (int w = 0; w < LevelChecker::kWordsPerStage; ++w) {
    // Place of the word in a language's list: stage index 2 and word 1 give 2 × 4 + 1 = 9, the
    // tenth word.
    const size_t at = static_cast<size_t>(index * LevelChecker::kWordsPerStage + w);
    Picture picture{where, {}, {}};
    for (int l = 0; l < kLanguages; ++l) {
      const std::vector<WordEntry>& list = words[static_cast<size_t>(l)];
      if (at < list.size()) picture.words[static_cast<size_t>(l)] = ToUpperUnits(list[at].word);
    }
    const std::vector<WordEntry>& english = words[0];
    picture.english = "\"" + (at < english.size() ? base::ToUtf8(english[at].word) : "") + "\"";
    std::vector<std::string>& names = objects[w];
    if (names.empty()) {
      Fault(where, "no emoji shows word " + std::to_string(w + 1) + " " + picture.english);
      continue;
    }
    std::string key;
    if (names.size() > 1) {
      for (const std::string& name : names) key += (key.empty() ? "" : " + ") + name;
      // Copied before the sort below, so the composed word keeps the manifest's order in its
      // messages.
      seen.composed.push_back({picture, names, key});
      composedHere.push_back(picture.english);
    }
    // Sorting makes the key independent of order: "strawberry", "jar" and "jar", "strawberry" both
    // give "jar + strawberry".
    std::sort(names.begin(), names.end());
    key.clear();
    for (const std::string& name : names) key += (key.empty() ? "" : " + ") + name;
    const auto [first, fresh] = seen.pictures.emplace(key, picture);
    // No fault if the picture is new, or if it stood for the same word in the seven languages
    // before. One differing language is enough to make it another word.
    if (fresh || first->second.words == picture.words) continue;
    Fault(where, key + " shows " + picture.english + " here and " + first->second.english + " in " +
                     first->second.stage.substr(shown.size() + 2) +
                     "; one picture stands for one word");
  }
  // A row of figures each with a small prop reads as one figure four times.
  if (composedHere.size() > 1) {
    std::string list;
    for (const std::string& word : composedHere) list += (list.empty() ? "" : ", ") + word;
    Fault(where,
          std::to_string(composedHere.size()) + " words drawn by several emoji (" + list +
              "); a stage has at most one, the others an emoji of their own",
          -1, {}, "composed");
  }
}

// Needs seen to be complete. Parts of composed words are compared first, and the same loop fills
// inAnswers, which the loop over the extras then consults.
void CheckRun::CheckEmojiMeanings(const ManifestPictures& seen) {
  const std::string& shown = m_options.manifestShownAs;
  const auto stageOf = [&](const Picture& picture) {
    return picture.stage.substr(shown.size() + 2);
  };
  // The emoji of every answer, for the extras: the figure or the prop of a composed word too.
  std::map<std::string, const Picture*> inAnswers;
  for (const Composed& word : seen.composed) {
    for (const std::string& name : word.names) inAnswers.emplace(name, &word.picture);
    // The set drops repeats, so a word drawn by the same emoji twice gets one fault for it and not
    // two.
    for (const std::string& name : std::set<std::string>(word.names.begin(), word.names.end())) {
      // pictures is keyed by the joined names, so a single name finds a word that this emoji draws
      // alone.
      const auto alone = seen.pictures.find(name);
      // An emoji may stand in a composed picture of the very word it draws alone.
      if (alone == seen.pictures.end() || alone->second.words == word.picture.words) continue;
      Fault(word.picture.stage,
            name + " draws " + alone->second.english + " on its own in " + stageOf(alone->second) +
                " and stands in " + word.picture.english + " here (" + word.key +
                "); one emoji, one meaning",
            -1, {}, "reused");
    }
  }
  for (const auto& [where, name] : seen.extras) {
    if (const auto word = seen.pictures.find(name); word != seen.pictures.end()) {
      Fault(where, name + " sets the scene here and shows " + word->second.english + " in " +
                       stageOf(word->second) + "; the player would take it for a word");
    } else if (const auto part = inAnswers.find(name); part != inAnswers.end()) {
      Fault(where,
            name + " sets the scene here and stands in " + part->second->english + " in " +
                stageOf(*part->second) + "; an extra is never the emoji of an answer",
            -1, {}, "extra");
    }
  }
}

// Themes that name no category: the four words would share nothing a player could find.
constexpr std::array<std::string_view, 17> kCatchAllWords = {
    "odd",           "odds",      "oddities",  "mixed",  "mix",      "misc",
    "miscellaneous", "assorted",  "various",   "sundry", "sundries", "random",
    "curiosities",   "curiosity", "potpourri", "medley", "jumble"};
// Compared with the whole theme, whereas kCatchAllWords is compared word by word: "things" is
// caught here, "things at sea" passes, and "odd things" is caught by its first word.
constexpr std::array<std::string_view, 9> kCatchAllThemes = {
    "bits and pieces", "grab bag",   "things",       "stuff",        "objects",
    "items",           "everything", "other things", "this and that"};

void CheckRun::CheckTheme(const std::string& where, const nlohmann::json& theme) {
  const std::string text = theme.is_string() ? theme.get<std::string>() : std::string();
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  const auto trimmed = TrimWhiteSpace(base::FromUtf8(lower));
  lower = base::ToUtf8(trimmed);
  if (lower.empty()) {
    Fault(where, "no theme; a stage's theme names the category its four words belong to", -1, {},
          "theme");
    return;
  }
  bool catchAll =
      std::find(kCatchAllThemes.begin(), kCatchAllThemes.end(), lower) != kCatchAllThemes.end();
  std::string word;
  // Runs one step past the end, where a blank stands in to close the last word. For "mixed fruit",
  // "mixed" is complete at i = 5 and ends the loop.
  for (size_t i = 0; i <= lower.size() && !catchAll; ++i) {
    const char c = i < lower.size() ? lower[i] : ' ';
    // Hyphens and bytes of non-ASCII letters stay in the word, so "mix-up" is one word and does
    // not match "mix". The cast is needed where char is signed, as such bytes are then negative.
    if ((c >= 'a' && c <= 'z') || c == '-' || static_cast<unsigned char>(c) >= 0x80) {
      word += c;
      continue;
    }
    catchAll =
        std::find(kCatchAllWords.begin(), kCatchAllWords.end(), word) != kCatchAllWords.end();
    word.clear();
  }
  if (catchAll) {
    Fault(where,
          "theme \"" + text + "\" is a catch-all; name the category its four words belong to", -1,
          {}, "theme");
  }
}

}  // namespace

LevelChecker::LevelChecker(const SpellDictionaries& dictionaries) : m_dictionaries(dictionaries) {}

// Makes a new CheckRun for the call, so the allow-list is read afresh and no words or first uses
// carry over from an earlier check.
LevelCheckReport LevelChecker::Check(const LevelCheckOptions& options) const {
  return CheckRun(options, m_dictionaries).Run();
}
