#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/WordListFingerprints.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/SaveRecords.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The English words of the first level as the game shipped them before it kept fingerprints.
const std::vector<std::u16string> kFirstLevelBefore = {
    u"house", u"door",  u"key",   u"bed",     u"dress", u"hat",   u"shoe",
    u"tie",   u"bread", u"milk",  u"honey",   u"tea",   u"cat",   u"dog",
    u"bird",  u"fish",  u"hotel", u"stadium", u"beach", u"museum"};

std::vector<std::u16string> WithWord(std::vector<std::u16string> words, size_t at,
                                     std::u16string word) {
  words[at] = std::move(word);
  return words;
}

std::string Data(const std::string& name) {
  return (fs::path(engine::DataFolder::Path()) / name).string();
}

class WordListFingerprints : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(engine::DataFolder::Path()))
      fs::remove_all(entry.path());
  }

  // Starts the game's check over a level 0 of these English words; returns the levels restarted.
  int Start(const std::vector<std::u16string>& words) {
    TempLevel level(words);
    TestWorld world(level.Root());
    return wordlists::RestartChangedLevels(world.engine.GetAssets(), 1);
  }

  static SaveValue Saved() {
    SaveValue save;
    save.LoadSave();
    return save;
  }
};

// A save from before the game kept fingerprints (five words of the first level solved, stage
// start 4), written by the reference formatter, under the first level as it shipped then.
TEST_F(WordListFingerprints, ASaveFromBeforeKeepsItsProgressUnderTheSameWords) {
  fs::copy_file(std::string(PICTILE_SHARED_FIXTURES) + "/save/level0-stage1.atgame",
                SavesXMLLogic::path());
  engine::LogCapture log;
  EXPECT_EQ(Start(kFirstLevelBefore), 0);
  EXPECT_TRUE(log.Lines().empty());
  const SaveValue save = Saved();
  EXPECT_EQ(save.indexSolvedWords[0].Count(), 5);
  EXPECT_EQ(save.etap[0], 4);
  // The fingerprints are recorded beside the save file, never in it.
  EXPECT_TRUE(fs::is_regular_file(Data(wordlists::kFileName)));
}

TEST_F(WordListFingerprints, ChangedWordsRestartTheOpenLevelAndKeepTheRest) {
  struct Case {
    const char* name;
    std::vector<std::u16string> words;
  };
  std::vector<std::u16string> dealt = kFirstLevelBefore;  // the first two stages swapped
  std::rotate(dealt.begin(), dealt.begin() + 4, dealt.begin() + 8);
  const Case cases[] = {
      {"a word replaced", WithWord(kFirstLevelBefore, 17, u"arena")},
      {"stages dealt anew", dealt},
      {"a word more",
       [] {
         auto words = kFirstLevelBefore;
         words.push_back(u"park");
         return words;
       }()},
  };
  for (const Case& c : cases) {
    SetUp();
    fs::copy_file(std::string(PICTILE_SHARED_FIXTURES) + "/save/level0-stage1.atgame",
                  SavesXMLLogic::path());
    SaveValue before = Saved();
    before.coins = 345;
    before.rate = true;
    before.smallhint[0].Add(6);
    before.bighint[0].Add(7);
    before.dopsmall[0].Set(6, 2);
    before.ValueSave();
    engine::LogCapture log;
    EXPECT_EQ(Start(c.words), 1) << c.name;
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0].text,
              "Level_0: the English words have changed since its progress was saved; the level "
              "starts again, coins and completed levels kept")
        << c.name;

    const SaveValue after = Saved();
    SaveValue expected = before;
    expected.indexSolvedWords[0].Clear();
    expected.smallhint[0].Clear();
    expected.bighint[0].Clear();
    expected.etap[0] = 0;
    for (int32_t w = 0; w < 20; ++w) expected.dopsmall[0].Set(w, 0);
    EXPECT_EQ(savetest::CanonicalLine(SavesValuesData(after)),
              savetest::CanonicalLine(SavesValuesData(expected)))
        << c.name;

    // Now recorded under the new words: the next start keeps what is played from here.
    SaveValue played = Saved();
    played.indexSolvedWords[0].Add(2);
    played.ValueSave();
    EXPECT_EQ(Start(c.words), 0) << c.name;
    EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 1) << c.name;
  }
}

// Only the open level's progress is at stake: a completed level whose words changed stays
// completed, and a language with nothing played on its open level has nothing to restart.
TEST_F(WordListFingerprints, CompletedLevelsAndUnplayedLanguagesStayAsTheyAre) {
  SaveValue record;
  record.lanindex = 0;
  record.progress_ended_levels[0] = 1;  // English: the first level done, the second not begun
  record.progress_ended_levels[3] = 0;  // Spanish: the first level open, nothing played
  record.indexSolvedWords[0].Add(3);    // a word of the second level
  record.ValueSave();
  engine::LogCapture log;
  EXPECT_EQ(Start(WithWord(kFirstLevelBefore, 0, u"home")), 0);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(savetest::CanonicalLine(SavesValuesData(Saved())),
            savetest::CanonicalLine(SavesValuesData(record)));
}

// The start reads only the open levels' words, so a level that opens later, on words changed
// since its line was written, is recorded by the play screen as it opens it afresh: what is
// played there is kept at the next start. A level reopened with progress keeps the line its
// progress was played on, so words changed under it while the game ran restart it all the same.
TEST_F(WordListFingerprints, APlayScreenOpeningALevelAfreshRecordsItsWords) {
  GameGlobals globals;
  Translation::languageindex = 0;
  SaveValue record;
  record.lanindex = 0;
  record.progress_ended_levels[0] = 1;  // the first level done; its line is from before
  record.ValueSave();
  const std::vector<std::u16string> words = WithWord(kFirstLevelBefore, 17, u"arena");
  EXPECT_EQ(Start(words), 0);

  const auto openPlayScreen = [](const std::vector<std::u16string>& on) {
    TempLevel level(on);
    TestWorld world(level.Root());
    OpenPlayScene(world, 0);
    world.Frames(1);
  };
  SaveValue over = Saved();  // the player starts over, and opens the first level again
  over.progress_ended_levels[0] = 0;
  over.ValueSave();
  openPlayScreen(words);
  SaveValue played = Saved();
  played.indexSolvedWords[0].Add(2);
  played.ValueSave();
  EXPECT_EQ(Start(words), 0);
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 1);

  const std::vector<std::u16string> edited = WithWord(words, 3, u"bunk");
  openPlayScreen(edited);
  EXPECT_EQ(Start(edited), 1);
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 0);
}

// A fingerprint file that cannot be read gives no ground to restart on: progress is kept, the
// reason logged, and the file written anew.
TEST_F(WordListFingerprints, AnUnreadableRecordKeepsProgress) {
  fs::copy_file(std::string(PICTILE_SHARED_FIXTURES) + "/save/level0-stage1.atgame",
                SavesXMLLogic::path());
  std::ofstream(Data(wordlists::kFileName)) << "not ours\n";
  engine::LogCapture log;
  EXPECT_EQ(Start(WithWord(kFirstLevelBefore, 0, u"home")), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "word-lists.txt cannot be read; saved progress is kept as it is");
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 5);
  std::ifstream in(Data(wordlists::kFileName));
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "# pictile word lists 1: LEVEL LANGUAGE FINGERPRINT");
}

TEST_F(WordListFingerprints, TheFileReadsBackAndRefusesWhatIsNotIt) {
  const wordlists::Fingerprints some = {{{0, 0}, 0x1}, {{39, 6}, 0xfedcba9876543210ull}};
  EXPECT_EQ(wordlists::Parse(wordlists::Format(some)), some);
  for (const char* text :
       {"", "0 0 1\n", "# pictile word lists 1: LEVEL LANGUAGE FINGERPRINT\n0 7 1\n",
        "# pictile word lists 1: LEVEL LANGUAGE FINGERPRINT\n0 0 xyz\n",
        "# pictile word lists 1: LEVEL LANGUAGE FINGERPRINT\n-1 0 1\n"}) {
    EXPECT_FALSE(wordlists::Parse(text)) << text;
  }
  // The table of the levels before fingerprints: 40 levels in seven languages.
  EXPECT_EQ(wordlists::BeforeFingerprints().size(), 280u);
}

}  // namespace
