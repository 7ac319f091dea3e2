// The progress record and its discipline: load before use, load-change-save to change.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/Log.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "support/GameGlobals.h"
#include "support/SaveRecords.h"

namespace {

// Must match the logged text character for character, because the last test counts lines by it,
// both for an absent file and for one holding garbage.
constexpr const char* kNoSaveFile = "Файл сохранений не найден";

// SetUp removes the save file before each test body, so a test that needs a file has to write one
// first, and no record leaks from one test into the next.
class SaveRecord : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(SavesXMLLogic::path()); }

  // Reads the file itself rather than a record in memory, so the checks see what was really
  // written. With no readable file the expectation fails and a default record is returned, which
  // lets the test go on without touching an empty optional.
  static SavesValuesData Stored() {
    std::optional<SavesValuesData> stored = SavesXMLLogic::LoadSave();
    EXPECT_TRUE(stored.has_value());
    return stored.value_or(SavesValuesData());
  }

  GameGlobals globals;
};

void ExpectNewRecord(const SavesValuesData& d) {
  EXPECT_EQ(d.lanindex, -1);
  EXPECT_EQ(d.coins, 210);
  EXPECT_TRUE(d.sound);
  EXPECT_FALSE(d.rate);
  for (size_t k = 0; k < Translation::kLanguages; ++k) {
    EXPECT_EQ(d.progress_ended_levels[k], 0) << k;
    EXPECT_EQ(d.etap[k], 0) << k;
    EXPECT_TRUE(d.indexSolvedWords[k].Empty()) << k;
    EXPECT_TRUE(d.smallhint[k].Empty()) << k;
    EXPECT_TRUE(d.bighint[k].Empty()) << k;
    // Unlike the other lists, which start empty, this one starts with twenty zeros, one for each
    // word of a level.
    EXPECT_EQ(d.dopsmall[k], IntList({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        << k;
  }
}

TEST_F(SaveRecord, NewRecordHoldsTheDefaults) {
  const SaveValue record;
  ExpectNewRecord(SavesValuesData(record));
}

TEST_F(SaveRecord, NewRecordSurvivesTheFile) {
  SaveValue().ValueSave();
  ExpectNewRecord(Stored());
}

TEST_F(SaveRecord, DeleteProgressClosesOnlyTheCurrentLanguagesLevel) {
  SaveValue setup = savetest::FullRecord();
  setup.ValueSave();
  const SavesValuesData before = Stored();

  Translation::languageindex = 2;
  SaveValue record;  // a stale record: DeleteProgress must load first
  record.DeleteProgress();

  const SavesValuesData after = Stored();
  // Closing a level moves the count of ended levels up by one, while the lists and the stage of
  // that language go back to their starting state.
  EXPECT_EQ(after.progress_ended_levels[2], before.progress_ended_levels[2] + 1);
  EXPECT_TRUE(after.indexSolvedWords[2].Empty());
  EXPECT_TRUE(after.bighint[2].Empty());
  EXPECT_TRUE(after.smallhint[2].Empty());
  EXPECT_EQ(after.dopsmall[2].Count(), 20);
  for (int32_t entry : after.dopsmall[2]) EXPECT_EQ(entry, 0);
  EXPECT_EQ(after.etap[2], 0);
  // The other six of the seven languages, checked field by field.
  for (size_t k : {0u, 1u, 3u, 4u, 5u, 6u}) {
    EXPECT_EQ(after.progress_ended_levels[k], before.progress_ended_levels[k]) << k;
    EXPECT_EQ(after.etap[k], before.etap[k]) << k;
    EXPECT_EQ(after.indexSolvedWords[k], before.indexSolvedWords[k]) << k;
    EXPECT_EQ(after.smallhint[k], before.smallhint[k]) << k;
    EXPECT_EQ(after.dopsmall[k], before.dopsmall[k]) << k;
    EXPECT_EQ(after.bighint[k], before.bighint[k]) << k;
  }
  EXPECT_EQ(after.coins, before.coins);
  EXPECT_EQ(after.lanindex, before.lanindex);
  EXPECT_EQ(after.sound, before.sound);
  EXPECT_EQ(after.rate, before.rate);
}

TEST_F(SaveRecord, DeleteProgressRefusesALanguageOutsideTheTable) {
  SaveValue().ValueSave();
  // Valid indexes are 0 to 6, so 7 is the first one past the table. The call must log a single
  // line and leave the file as it was.
  Translation::languageindex = 7;
  engine::LogCapture log;
  SaveValue().DeleteProgress();
  EXPECT_EQ(log.Lines().size(), 1u);
  ExpectNewRecord(Stored());
}

TEST_F(SaveRecord, CoinsChangeInTheFile) {
  SaveValue().ValueSave();
  SaveValue wallet;
  wallet.PlusCoins(15);
  // 210 + 15 = 225. PlusCoins writes the file itself, with no ValueSave here.
  EXPECT_EQ(Stored().coins, 225);
  EXPECT_EQ(SaveValue().ShowCoins(), u"225");

  wallet.MinusCoins(300);  // no lower bound: callers check the balance
  EXPECT_EQ(Stored().coins, -75);
  EXPECT_EQ(wallet.ShowCoins(), u"-75");
}

TEST_F(SaveRecord, CoinSumsWrapInsteadOfOverflowing) {
  SaveValue rich;
  rich.coins = INT32_MAX;
  rich.ValueSave();
  // Plain signed overflow is undefined in C++, so the sum has to wrap: INT32_MAX + 1 gives
  // INT32_MIN, and taking 1 away leads back.
  rich.PlusCoins(1);
  EXPECT_EQ(Stored().coins, INT32_MIN);
  rich.MinusCoins(1);
  EXPECT_EQ(Stored().coins, INT32_MAX);
}

TEST_F(SaveRecord, ListChangeCountersWrapInsteadOfOverflowing) {
  const std::pair<const char*, void (*)(IntList&)> changes[] = {
      {"Add", [](IntList& list) { list.Add(3); }},
      {"Set", [](IntList& list) { list.Set(0, 3); }},
      {"RemoveAt", [](IntList& list) { list.RemoveAt(0); }},
      {"Clear", [](IntList& list) { list.Clear(); }},
  };
  for (const auto& [name, change] : changes) {
    // Two entries in use out of four, with the change counter at its top, so one change of any
    // kind must carry it to INT32_MIN.
    IntList list = IntList::FromItems({1, 2, 0, 0}, 2, INT32_MAX);
    change(list);
    EXPECT_EQ(list.Version(), INT32_MIN) << name;
  }

  // A file whose lists have counted to the top, then the level is closed.
  SaveValue worn;
  for (IntList& list : worn.dopsmall)
    list = IntList::FromItems(std::vector<int32_t>(32), 20, INT32_MAX);
  worn.ValueSave();
  Translation::languageindex = 0;
  worn.DeleteProgress();
  EXPECT_EQ(Stored().dopsmall[0].Version(), INT32_MIN + 20);  // cleared, then 20 zeros added
  // Language 1 is not the one being closed, so its counter comes back from the file unchanged.
  EXPECT_EQ(Stored().dopsmall[1].Version(), INT32_MAX);
}

TEST_F(SaveRecord, TwoRecordsNeverLoseEachOthersChanges) {
  SaveValue().ValueSave();
  SaveValue shop;
  SaveValue play;
  shop.PlusCoins(15);

  // This record was made before the shop's change and still holds 210 coins. Without the load, the
  // ValueSave below would put 210 back over the stored 225.
  play.LoadSave();
  EXPECT_EQ(play.coins, 225);
  play.indexSolvedWords[0].Add(3);
  play.ValueSave();

  shop.MinusCoins(5);  // loads first, so the solved word stays
  const SavesValuesData stored = Stored();
  EXPECT_EQ(stored.coins, 220);
  EXPECT_EQ(stored.indexSolvedWords[0], IntList({3}));
}

TEST_F(SaveRecord, LoadSaveKeepsTheRecordWhenThereIsNothingToRead) {
  SaveValue record = savetest::FullRecord();
  const SaveValue expected = record;
  engine::LogCapture log;
  record.LoadSave();  // no file
  EXPECT_EQ(record, expected);
  EXPECT_EQ(log.Count(kNoSaveFile), 1);

  // The second half needs a file that exists but cannot be parsed. It must be treated like a
  // missing one: the record stays and the same line is logged again.
  std::FILE* broken = std::fopen(SavesXMLLogic::path().c_str(), "wb");
  ASSERT_NE(broken, nullptr);
  std::fputs("not a save file", broken);
  std::fclose(broken);
  record.LoadSave();
  EXPECT_EQ(record, expected);
  EXPECT_EQ(log.Count(kNoSaveFile), 2);
}

}  // namespace
