/*
 * Runs the level checker over small level trees and compares the faults it reports, line by line,
 * with those expected. Most tests start from a scratch copy of one good level, damage it in a
 * known way and check it under fixed display names, so the expected lines do not depend on the
 * temporary folder. The dictionaries are loaded once and shared, except in the test of other
 * encodings, which loads a small set of its own. The last test runs the command-line tool itself
 * and checks its exit status and output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/RunCommand.h"
#include "tools/levels/LevelChecker.h"
#include "tools/levels/SpellDictionaries.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;

namespace {

// The build defines the macro as the fixtures' path. Below it, good is a complete level,
// broken/NAME holds the files that differ for one case, and dictionaries is a small set for the
// encoding test.
const fs::path kFixtures = PICTILE_LEVEL_FIXTURES;

// Loading the seven dictionaries takes a while; every test shares one set.
const SpellDictionaries& Dictionaries() {
  // Built by the first test that asks and never changed afterwards, so the order of the tests does
  // not matter.
  static const SpellDictionaries dictionaries(SpellDictionaries::kDebianFolder);
  return dictionaries;
}

// A scratch copy of the good fixture (levels/ and Resources/ side by side), removed afterwards.
class ScratchLevels {
 public:
  // The process id keeps test programs running at the same time apart, and the counter keeps
  // several copies within one program apart.
  ScratchLevels() {
    static int count = 0;
    m_root = fs::temp_directory_path() /
             ("pictile-levels-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    // A folder left by an earlier process with the same id would make the copy fail, since it does
    // not overwrite existing files.
    fs::remove_all(m_root);
    fs::copy(kFixtures / "good", m_root, fs::copy_options::recursive);
  }
  // Uses the form that reports through an error code: an exception leaving a destructor would end
  // the whole test program.
  ~ScratchLevels() {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  // Two copies would own the same folder, and the first one destroyed would delete it under the
  // other.
  ScratchLevels(const ScratchLevels&) = delete;
  ScratchLevels& operator=(const ScratchLevels&) = delete;

  const fs::path& Root() const { return m_root; }

  // Lays a broken fixture's files over the copy, replacing the good ones.
  void Overlay(const fs::path& fixture) {
    // Folders are merged and files of the same name replaced, so a fixture needs just the files
    // that differ. Without overwrite_existing the first file already there would be an error.
    fs::copy(fixture, m_root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  LevelCheckReport Check() const {
    // Each real path is followed by the name to print for it, so a fault reads
    // "levels/Level_0/text/30.txt: missing" wherever the scratch copy lies.
    return LevelChecker(Dictionaries())
        .Check({m_root / "levels", "levels", m_root / "Resources", "Resources",
                m_root / "levels/allow-list.txt", "levels/allow-list.txt",
                m_root / "levels/stages.json", "levels/stages.json"});
  }

 private:
  fs::path m_root;
};

// The tests compare the printed form, so a change to the wording, the file name or the line number
// of a fault makes them fail.
std::vector<std::string> Lines(const LevelCheckReport& report) {
  std::vector<std::string> lines;
  for (const LevelFault& fault : report.faults) lines.push_back(fault.ToLine());
  return lines;
}

TEST(LevelsCheck, GoodLevelPasses) {
  ASSERT_THAT(Dictionaries().Faults(), testing::IsEmpty()) << "run scripts/install-deps";
  // The scratch copy is a temporary, deleted at the end of this statement. The report is held by
  // value and outlives it.
  const LevelCheckReport report = ScratchLevels().Check();
  EXPECT_THAT(Lines(report), testing::IsEmpty());
  EXPECT_EQ(report.levels, 1);
  // 20 word files with one word in each of the 7 languages: 20 * 7 = 140.
  EXPECT_EQ(report.words, 140);
  EXPECT_EQ(report.pictures, 5);
}

// One way to damage the good level. The loop applies the steps in a fixed order: copied,
// fromFixtures, removed, then the overlay. Paths are relative to the scratch root, except the
// first of each fromFixtures pair, which is relative to the fixtures.
struct BrokenCase {
  // Also the folder name under broken/ when overlay is set; otherwise it just labels the case in a
  // failure.
  std::string name;
  bool overlay;  // broken/NAME is laid over the good level
  std::vector<std::string> removed;
  // From and to, both inside the scratch copy; used to give a second level its pictures.
  std::vector<std::pair<std::string, std::string>> copied;
  std::vector<std::string> lines;  // every line the checker must print, and no other
  // The default lets cases that take no extra folder leave this out.
  std::vector<std::pair<std::string, std::string>> fromFixtures = {};  // fixture folder, path
};

TEST(LevelsCheck, BrokenLevelsGiveTheirLines) {
  // The display names given to Check, not places on the disk.
  const std::string text = "levels/Level_0/text";
  const std::string image = "Resources/Level_0/image";
  // One damage can give several lines: without 30.txt the file is missing and each language also
  // has 19 words in place of 20. A case with an empty list, such as allow-listed-word, must pass
  // without a fault.
  const std::vector<BrokenCase> cases = {
      {"missing-word-file",
       false,
       {"levels/Level_0/text/30.txt"},
       {},
       {text + "/30.txt: missing",
        text + ": words per language en 19, fr 19, ru 19, es 19, pt 19, de 19, it 19; a level "
               "needs 20 in each"}},
      {"extra-file",
       true,
       {},
       {},
       {text + "/31.txt: unexpected file; the game reads every file here (word files are 11.txt "
               "to 30.txt)"}},
      {"line-keys",
       true,
       {},
       {},
       {text + "/15.txt:2: fr: key \"f:\" twice in one line",
        text + "/15.txt:6: de: two-letter key \"ge:\"; word files take the one-letter key \"g:\"",
        text + "/15.txt:8: en: key \"e:\" not at the start of the line; the game reads the word "
               "\"them fruit\"",
        text + "/15.txt:9: line without a language key",
        text + "/15.txt:10: two keys in one line: \"e:\" and \"f:\""}},
      {"lines-per-language",
       true,
       {},
       {},
       {text + "/16.txt: fr: 2 \"f:\" lines; a file holds one word a language",
        text + "/16.txt: de: no \"g:\" line",
        text + ": words per language fr 21, de 19; a level needs 20 in each"}},
      {"word-letters",
       true,
       {},
       {},
       {text + "/17.txt:1: en: \"plum tree\": blank in the word",
        text + "/17.txt:4: es: empty word",
        text + "/17.txt:7: it: \"prugn4\": non-letter \"4\" (U+0034) in the word",
        text + "/18.txt:4: es: \"limo\xCC\x81n\": non-letter \"\xCC\x81\" (U+0301) in the word"}},
      {"capitals",
       true,
       {},
       {},
       {text + "/23.txt:6: de: \"Fuß\": capitals look wrong: \"ß\" (U+00DF) has no capital, the "
               "tiles show \"FUß\""}},
      {"stage-over-tray",
       true,
       {},
       {},
       {text + ": en: stage 1 (11.txt to 14.txt) needs 25 tiles, the tray holds 20: "
               "internationalization characterization horse hedgehog"}},
      {"duplicate-word",
       true,
       {},
       {},
       {text + "/14.txt:2: fr: \"Chat\": twice in Level_0 (also 11.txt:2)"}},
      {"misspelled-word",
       true,
       {},
       {},
       {text + "/14.txt:1: en: \"hedgehogg\": not in the en_US dictionary"}},
      {"allow-listed-word", true, {}, {}, {}},
      {"repeated-word",
       true,
       {},
       {{"Resources/Level_0", "Resources/Level_1"}},
       {"levels/Level_1/text/30.txt:1: en: \"cat\": also in Level_0/text/11.txt:1; a word is used "
        "once in the game unless levels/allow-list.txt gives the reason (\"LANG WORD repeated  # "
        "reason\")"},
       {{"broken/second-level/levels/Level_1", "levels/Level_1"}}},
      {"word-begins-another",
       true,
       {},
       {},
       {text + "/12.txt:1: en: \"catfish\": begins with \"cat\" (11.txt) of the same stage, which "
               "the player would solve inside it"}},
      {"manifest",
       true,
       {},
       {},
       {"levels/stages.json: Level_0 stage 2: cat shows \"apple\" here and \"cat\" in Level_0 "
        "stage 1; one picture stands for one word",
        "levels/stages.json: Level_0 stage 2: twice",
        "levels/stages.json: entry 4 is not {\"level\": 0..59, \"stage\": 0..4, \"emoji\": "
        "[{\"name\": ..., \"word\": 0..3 or null}, ...]}",
        "levels/stages.json: Level_3 stage 1: a stage of a level without word files",
        "levels/stages.json: Level_0 stage 4: no emoji shows word 3 \"nose\"",
        "levels/stages.json: Level_0 stage 4: dog sets the scene here and shows \"dog\" in "
        "Level_0 stage 1; the player would take it for a word",
        "levels/stages.json: Level_0 stage 5: cloud draws \"cloud\" on its own in Level_0 stage "
        "5 and stands in \"sun\" here (sun + cloud); one emoji, one meaning"}},
      {"composed-words",
       true,
       {},
       {},
       {"levels/stages.json: Level_0 stage 1: 2 words drawn by several emoji (\"cat\", \"dog\"); "
        "a stage has at most one, the others an emoji of their own"}},
      {"emoji-reused",
       true,
       {},
       {},
       {"levels/stages.json: Level_0 stage 3: pear draws \"pear\" on its own in Level_0 stage 2 "
        "and stands in \"plate\" here (plate + pear); one emoji, one meaning"}},
      {"themes",
       true,
       {},
       {},
       {"levels/stages.json: Level_0 stage 1: no theme; a stage's theme names the category its "
        "four words belong to",
        "levels/stages.json: Level_0 stage 2: theme \"Odds and ends\" is a catch-all; name the "
        "category its four words belong to",
        "levels/stages.json: Level_0 stage 3: theme \"mixed shelf\" is a catch-all; name the "
        "category its four words belong to",
        "levels/stages.json: Level_0 stage 4: theme \"faces and oddities\" is a catch-all; name "
        "the category its four words belong to"}},
      {"extra-in-answer",
       true,
       {},
       {},
       {"levels/stages.json: Level_0 stage 5: teapot sets the scene here and stands in \"cup\" in "
        "Level_0 stage 3; an extra is never the emoji of an answer"}},
      {"lower-case-spelling",
       true,
       {},
       {},
       {text + "/18.txt:3: ru: \"чили\": in the ru_RU dictionary only with a capital; a "
               "lower-case word must be there in lower case, or levels/allow-list.txt gives the "
               "reason",
        text + "/11.txt:6: de: \"katze\": in the de_DE dictionary only with a capital; a "
               "lower-case word must be there in lower case, or levels/allow-list.txt gives the "
               "reason"}},
      {"no-manifest",
       false,
       {"levels/stages.json"},
       {},
       {"levels/stages.json: missing; it names "
        "the emoji that show each stage's words"}},
      {"allow-list-faults",
       true,
       {},
       {},
       {"levels/allow-list.txt:2: en: \"zorbling\": allow-list entry without a reason after '#'",
        "levels/allow-list.txt:3: unknown language \"xx\" (en fr ru es pt de it)",
        "levels/allow-list.txt:4: entry is not \"LANG WORD  # reason\" or \"LANG WORD repeated  "
        "# reason\"",
        text + "/14.txt:1: en: \"zorbling\": not in the en_US dictionary"}},
      {"file-encoding",
       true,
       {},
       {},
       {text + "/19.txt: starts with a byte-order mark", text + "/20.txt:3: ru: not valid UTF-8"}},
      {"pictures",
       true,
       {"Resources/Level_0/image/5.png"},
       {},
       {image + "/1.png: PNG file does not decode: IDAT: invalid stored block lengths",
        image + "/2.png: PNG file does not decode: Read Error", image + "/3.png: 8x4, not 4:3",
        image + "/4.png: not a PNG file",
        image + "/6.png: unexpected file; a level has the pictures 1.png to 5.png",
        image + "/5.png: missing"}},
      {"no-pictures", false, {"Resources/Level_0/image"}, {}, {image + ": missing"}},
      {"resources-strays",
       true,
       {},
       {},
       {"Resources/Level_0/text: word files belong in levels/Level_0/text",
        "Resources/Level_1: pictures for a level without word files in levels"}},
      {"level-names",
       true,
       {},
       {},
       {"levels/Level_01: not a level name the game reads (Level_0, Level_1, ...)"}},
      {"level-gap",
       false,
       {},
       {{"Resources/Level_0", "Resources/Level_2"}},
       {"levels/Level_1: missing (levels run from Level_0 without gaps)"},
       {{"broken/second-level/levels/Level_1", "levels/Level_2"}}},
      {"level-past-the-scrambler",
       false,
       {},
       {{"Resources/Level_0", "Resources/Level_60"}},
       {"levels/Level_1 to Level_59: missing (levels run from Level_0 without gaps)",
        "levels/Level_60: the scrambler handles Level_0 to Level_59 only; this level would ship "
        "unscrambled"},
       {{"broken/second-level/levels/Level_1", "levels/Level_60"}}},
      {"no-levels",
       false,
       {"levels/Level_0"},
       {},
       {"levels: no level folders (Level_0, Level_1, ...)",
        "Resources/Level_0: pictures for a level without word files in levels"}},
  };
  for (const BrokenCase& broken : cases) {
    ScratchLevels levels;
    // Runs before anything is removed or overlaid, so the new folder is a copy of the untouched
    // good one.
    for (const auto& [from, to] : broken.copied) {
      fs::copy(levels.Root() / from, levels.Root() / to, fs::copy_options::recursive);
    }
    for (const auto& [from, to] : broken.fromFixtures) {
      fs::copy(kFixtures / from, levels.Root() / to, fs::copy_options::recursive);
    }
    // Runs before the overlay, so a file that the overlay also carries would come back.
    for (const std::string& path : broken.removed) fs::remove_all(levels.Root() / path);
    if (broken.overlay) {
      // A misspelt case name stops here with that name, where the copy would throw an error that
      // does not mention the case.
      ASSERT_TRUE(fs::is_directory(kFixtures / "broken" / broken.name)) << broken.name;
      levels.Overlay(kFixtures / "broken" / broken.name);
    }
    // The order of the faults is free, but each expected line must match one fault and none may be
    // left over, so an extra fault fails the case as well.
    EXPECT_THAT(Lines(levels.Check()), UnorderedElementsAreArray(broken.lines)) << broken.name;
  }
}

// A dictionary in a single-byte code page gets its words in that code page.
TEST(LevelsCheck, DictionariesInOtherEncodings) {
  // Languages are given by index in the order en fr ru es pt de it, so 1 is French and 2 Russian.
  // This folder has dictionaries for these two alone.
  const SpellDictionaries dictionaries(kFixtures / "dictionaries");
  EXPECT_TRUE(dictionaries.Has(1));  // fr_FR, ISO8859-1
  EXPECT_TRUE(dictionaries.Has(2));  // ru_RU, microsoft-cp1251
  EXPECT_TRUE(dictionaries.Accepts(1, u"café"));
  EXPECT_TRUE(dictionaries.Accepts(1, u"CAFÉ"));
  EXPECT_FALSE(dictionaries.Accepts(1, u"cafe"));
  EXPECT_FALSE(dictionaries.Accepts(1, u"кофе"));  // not in the code page at all
  EXPECT_TRUE(dictionaries.Accepts(2, u"кофе"));
  // In this code page ё lies apart from the run of the other Russian letters, so a conversion by a
  // plain offset would miss it.
  EXPECT_TRUE(dictionaries.Accepts(2, u"ёж"));
  EXPECT_FALSE(dictionaries.Accepts(2, u"чай"));
  // A word in lower case must be there in lower case: the country is not the pepper.
  EXPECT_TRUE(dictionaries.Accepts(2, u"Чили"));
  EXPECT_TRUE(dictionaries.Accepts(2, u"ЧИЛИ"));
  EXPECT_FALSE(dictionaries.Accepts(2, u"чили"));
  // Asks about the same word with a capital. This is what tells "only with a capital" from a word
  // the dictionary lacks in any form, such as the next one.
  EXPECT_TRUE(dictionaries.AcceptsCapitalised(2, u"чили"));
  EXPECT_FALSE(dictionaries.AcceptsCapitalised(2, u"чай"));
  // The other five are missing, each with the package that brings it.
  std::vector<std::string> lines;
  for (const LevelFault& fault : dictionaries.Faults()) lines.push_back(fault.ToLine());
  // Seven languages less the two present leaves five, and English, index 0, comes first.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_THAT(lines[0], HasSubstr("hunspell: en: no en_US dictionary in "));
  EXPECT_THAT(lines[0], HasSubstr("(Debian package hunspell-en-us)"));
  // A missing dictionary accepts no word, so its absence cannot pass for correct spelling.
  EXPECT_FALSE(dictionaries.Accepts(0, u"cat"));
}

// What cannot be read is said so, once, and not taken for missing keys or a missing file.
TEST(LevelsCheck, WhatCannotBeReadIsSaidSo) {
  const std::string text = "levels/Level_0/text";
  // Here the damage is done by code, because folders in place of files, FIFOs and permissions are
  // not things an overlay of plain files can bring.
  struct Case {
    std::string name;
    // Gets the scratch root and changes the good copy in place before the check runs.
    std::function<void(const fs::path& root)> make;
    std::vector<std::string> lines;
    bool needsPermissions = false;  // root reads whatever the mode says
  };
  // An unreadable word file gives no word in any language, so each count drops from 20 to 19. The
  // line comes in addition to the one naming the file.
  const std::string short19 =
      text +
      ": words per language en 19, fr 19, ru 19, es 19, pt 19, de 19, it 19; a level needs "
      "20 in each";
  const Case cases[] = {
      {"word file is a folder",
       [&](const fs::path& root) {
         // The file has to go first, since a folder cannot be created where a regular file of that
         // name stands.
         fs::remove(root / text / "12.txt");
         fs::create_directories(root / text / "12.txt/inside");
       },
       {text + "/12.txt: cannot be read: is a folder, not a regular file", short19}},
      {"word file is a FIFO",
       [&](const fs::path& root) {
         fs::remove(root / text / "12.txt");
         // Opening a FIFO for reading waits until something writes to it, so a checker that opened
         // it without looking at its type would hang here. The ASSERT leaves just this lambda; the
         // check after it still runs.
         ASSERT_EQ(mkfifo((root / text / "12.txt").c_str(), 0600), 0);
       },
       {text + "/12.txt: cannot be read: is a FIFO, not a regular file", short19}},
      {"text folder is a file",
       [&](const fs::path& root) {
         fs::remove_all(root / text);
         // With no folder to list, the one fault covers everything: no missing files and no word
         // counts are reported besides.
         std::ofstream(root / text) << "e: x";
       },
       {text + ": not a folder"}},
      {"allow-list is a FIFO",
       [&](const fs::path& root) {
         fs::remove(root / "levels/allow-list.txt");
         ASSERT_EQ(mkfifo((root / "levels/allow-list.txt").c_str(), 0600), 0);
       },
       {"levels/allow-list.txt: cannot be read: is a FIFO, not a regular file"}},
      {"word file without read permission",
       [&](const fs::path& root) { fs::permissions(root / text / "12.txt", fs::perms::none); },
       {text + "/12.txt: cannot be read: cannot open it: Permission denied", short19},
       true},
      {"text folder without read permission",
       [&](const fs::path& root) { fs::permissions(root / text, fs::perms::owner_exec); },
       {text + ": cannot be read: Permission denied"},
       true},
  };
  for (const Case& c : cases) {
    // Running as root, the files could be read after all and the expected faults would not appear.
    if (c.needsPermissions && geteuid() == 0) continue;
    ScratchLevels levels;
    c.make(levels.Root());
    EXPECT_THAT(Lines(levels.Check()), UnorderedElementsAreArray(c.lines)) << c.name;
    std::error_code ignored;
    // Gives the owner access again before the scratch copy is destroyed: a folder that cannot be
    // listed cannot be emptied, and the destructor would leave it behind without a word. Errors
    // are ignored because most cases need no repair.
    fs::permissions(levels.Root() / text, fs::perms::owner_all, fs::perm_options::add, ignored);
  }
}

// Gives the exit status first and the printed text second; the short checks at the end look at the
// status alone.
std::pair<int, std::string> RunTool(const std::string& arguments) {
  return RunCommand(std::string(PICTILE_LEVELS_TOOL) + " " + arguments);
}

TEST(LevelsCheck, CommandLineExitStatus) {
  // One scratch copy serves the whole test, so the steps build on each other. The status is 0
  // without faults, 1 with faults and 2 when the command itself cannot be carried out.
  ScratchLevels levels;
  const std::string folder = (levels.Root() / "levels").string();
  const std::string images = (levels.Root() / "Resources").string();

  // The pictures default to the Resources folder beside the levels.
  auto [clean, summary] = RunTool("check " + folder + "/");
  EXPECT_EQ(clean, 0) << summary;
  // The folder was given with a slash at its end, yet the summary prints it without one.
  EXPECT_EQ(summary, "pictile-levels: 1 levels, 140 words, 5 pictures in " + folder + " and " +
                         images + ": no faults\n");

  fs::remove(levels.Root() / "levels/Level_0/text/30.txt");
  auto [broken, faults] = RunTool("check " + folder);
  EXPECT_EQ(broken, 1) << faults;
  EXPECT_THAT(faults, HasSubstr(folder + "/Level_0/text/30.txt: missing\n"));
  // The two are the missing file and the line saying that each language has 19 words.
  EXPECT_THAT(faults, HasSubstr("pictile-levels: 2 faults in "));

  // The level still lacks 30.txt here, but an allow-list named on the command line and not found
  // is refused with 2 before any fault is printed.
  auto [noList, refusal] = RunTool("check " + folder + " --allow-list " + folder + "/nothing.txt");
  EXPECT_EQ(noList, 2) << refusal;
  EXPECT_EQ(refusal,
            "pictile-levels: --allow-list " + folder + "/nothing.txt: there is no such file\n");

  // The content rules can be reported without failing the run, and faults kept to a range.
  fs::copy(kFixtures / "good/levels/Level_0/text/30.txt", levels.Root() / "levels/Level_0/text");
  // With 30.txt put back, this overlay leaves a single fault, of the kind named composed.
  fs::copy(kFixtures / "broken/composed-words", levels.Root(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  auto [composed, composedLines] = RunTool("check " + folder);
  EXPECT_EQ(composed, 1) << composedLines;
  // The fault is still printed but no longer counts towards the status. The summary names composed
  // alone, since no theme fault was found.
  auto [reported, reportedLines] = RunTool("check " + folder + " --report-only theme,composed");
  EXPECT_EQ(reported, 0) << reportedLines;
  EXPECT_THAT(reportedLines, HasSubstr("Level_0 stage 1: 2 words drawn by several emoji"));
  EXPECT_THAT(reportedLines, HasSubstr(": no faults; reported only: 1 composed\n"));
  // The fault is in level 0, outside 1 to 19, so the same tree passes.
  auto [elsewhere, elsewhereLines] = RunTool("check " + folder + " --range 1-19");
  EXPECT_EQ(elsewhere, 0) << elsewhereLines;
  EXPECT_THAT(elsewhereLines, HasSubstr(images + ", levels 1-19: no faults\n"));
  // A range that runs backwards is a usage error, not an empty range that would pass.
  EXPECT_EQ(RunTool("check " + folder + " --range 19-1").first, 2);
  // Spelling is not among the kinds that may be merely reported, so naming it is refused and not
  // ignored.
  EXPECT_EQ(RunTool("check " + folder + " --report-only spelling").first, 2);

  EXPECT_EQ(RunTool("").first, 2);
  // The option lacks its value.
  EXPECT_EQ(RunTool("check " + folder + " --images").first, 2);
  // The levels folder exists, so it is accepted as the pictures folder, and the run ends with
  // faults (1) and not with a usage error (2).
  EXPECT_EQ(RunTool("check " + folder + " --images " + folder).first, 1);  // no pictures there
}

}  // namespace
