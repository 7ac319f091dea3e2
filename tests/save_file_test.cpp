// The save file: what is written, what is read back, the formatter's own files, and failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Durability.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "state/SaveLimits.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "support/SaveRecords.h"

namespace {

namespace fs = std::filesystem;
// Logged both when a read finds no file and when a write fails, so the tests count it for either.
// The text says that the save file was not found.
constexpr const char* kNoSaveFile = "Файл сохранений не найден";
const std::string kFixtures = std::string(PICTILE_SHARED_FIXTURES) + "/save";

// The names come in no fixed order, so callers compare the list only when one entry is expected,
// and otherwise its size.
std::vector<std::string> DataFolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(engine::DataFolder::Path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Equal numbers are not enough here: the array's spare capacity and the change counter are stored
// too, and a difference in either changes the bytes of the file.
void ExpectSameLists(const SaveValue::Lists& a, const SaveValue::Lists& b, const char* name) {
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k], b[k]) << name << "[" << k << "]";
    EXPECT_EQ(a[k].Capacity(), b[k].Capacity()) << name << "[" << k << "]";
    EXPECT_EQ(a[k].Version(), b[k].Version()) << name << "[" << k << "]";
  }
}

void ExpectSameRecord(const SavesValuesData& a, const SavesValuesData& b) {
  EXPECT_EQ(savetest::CanonicalLine(a), savetest::CanonicalLine(b));
  ExpectSameLists(a.indexSolvedWords, b.indexSolvedWords, "indexSolvedWords");
  ExpectSameLists(a.smallhint, b.smallhint, "smallhint");
  ExpectSameLists(a.dopsmall, b.dopsmall, "dopsmall");
  ExpectSameLists(a.bighint, b.bighint, "bighint");
}

// A well-formed stream that is no save: its root class has another name, though its one member is
// named like a save's. The ids must agree for it to parse: the header names object 1 as the root,
// and the class refers to library 2, which has to be declared before it.
std::vector<uint8_t> OtherRootStream() {
  nrbf::Writer out;
  out.SerializedStreamHeader(1, -1);
  out.BinaryLibrary(2, "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  const std::string_view names[] = {"lanindex"};
  const nrbf::MemberType types[] = {nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32)};
  out.ClassWithMembersAndTypes(1, "SettingsData", names, types, 2);
  out.Int32(3);
  out.MessageEnd();
  return out.Take();
}

// Writes straight into the file, cutting off what it held, with no temporary file and no word to
// SavesXMLLogic. The tests use it to play another program that changes the save.
void PutBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class SaveFile : public testing::Test {
 protected:
  void SetUp() override {
    // A record still pending from an earlier test would stand for the file in this one, so it goes
    // before the folder is emptied.
    SavesXMLLogic::ForgetPending();
    for (const std::string& name : DataFolderEntries()) {
      // The names were gathered before the first removal, so the folder is not changed while it is
      // being walked. remove_all is needed because a test may leave a folder with contents, even
      // in the save file's place.
      fs::remove_all(fs::path(engine::DataFolder::Path()) / name);
    }
  }
};

TEST_F(SaveFile, LivesInTheDataFolder) {
  EXPECT_EQ(SavesXMLLogic::path(), engine::DataFolder::Path() + "/save.atgame");
}

// The records go one over another with no clean-up between them, so whatever survived from the
// record before would show up as a difference.
TEST_F(SaveFile, RecordsComeBackWhole) {
  for (const savetest::NamedRecord& c : savetest::SampleRecords()) {
    SCOPED_TRACE(c.name);
    SavesXMLLogic::SavesValues(c.record);
    std::optional<SavesValuesData> back = SavesXMLLogic::LoadSave();
    ASSERT_TRUE(back.has_value());
    ExpectSameRecord(*back, SavesValuesData(c.record));
  }
}

// Five numbers in a list of capacity 8 must be stored as an array of eight entries with a size of
// 5, and must come back with both figures.
TEST_F(SaveFile, ListsKeepTheirSpareCapacityInTheFile) {
  SaveValue record;
  record.indexSolvedWords[0] = IntList::WithCapacity(8);
  for (int32_t word : {4, 0, 2, 1, 3}) record.indexSolvedWords[0].Add(word);
  const std::vector<uint8_t> bytes = SavesValuesData(record).Encode();

  // The bytes are first read as a bare object graph, since Decode would hide how the array is laid
  // out.
  nrbf::Reader::Result read = nrbf::Reader::Read(bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const nrbf::Graph& graph = *read.graph;
  // Index 6 is the place of indexSolvedWords among the root's members, which the next test pins
  // down. Resolve leads from a stored value to its object, here the array of lists, and then to
  // its first list.
  const nrbf::Object* solved = graph.Resolve(graph.Root()->values[6]);
  ASSERT_NE(solved, nullptr);
  const nrbf::Object* list = graph.Resolve(solved->values[0]);
  ASSERT_NE(list, nullptr);
  const std::span<const std::string_view> listMembers = list->classInfo->memberNames;
  EXPECT_EQ(std::vector<std::string_view>(listMembers.begin(), listMembers.end()),
            (std::vector<std::string_view>{"_items", "_size", "_version"}));
  const nrbf::Object* items = graph.Resolve(list->values[0]);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Length(), 8u);
  EXPECT_EQ(list->values[1].AsInt32(), 5);

  SavesValuesData back;
  std::string error;
  ASSERT_EQ(SavesValuesData::Decode(bytes, back, error), SavesValuesData::Outcome::Loaded) << error;
  EXPECT_EQ(back.indexSolvedWords[0], IntList({4, 0, 2, 1, 3}));
  EXPECT_EQ(back.indexSolvedWords[0].Capacity(), 8);
}

// The order is part of the format as these tests hold it. A member added or moved shifts the
// indexes of those after it and changes the bytes compared with the fixtures.
TEST_F(SaveFile, RootMembersStandInTheFilesOrder) {
  const std::vector<uint8_t> bytes = SavesValuesData(SaveValue()).Encode();
  nrbf::Reader::Result read = nrbf::Reader::Read(bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const std::span<const std::string_view> names = read.graph->Root()->classInfo->memberNames;
  EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()),
            (std::vector<std::string_view>{"lanindex", "coins", "sound", "rate",
                                           "progress_ended_levels", "etap", "indexSolvedWords",
                                           "smallhint", "dopsmall", "bighint"}));
}

TEST_F(SaveFile, WritingTwiceLeavesOnlyTheSecondRecord) {
  SavesXMLLogic::SavesValues(savetest::FullRecord());
  SavesXMLLogic::SavesValues(SaveValue());
  // Comparing the whole file also catches a tail of the fuller first record left behind the
  // second.
  EXPECT_EQ(savetest::ReadBytes(SavesXMLLogic::path()), SavesValuesData(SaveValue()).Encode());
  EXPECT_EQ(DataFolderEntries(), std::vector<std::string>{"save.atgame"});
}

// Each case writes 100 coins, reads them, changes the file from outside and reads again. A result
// of -1 stands for no record at all.
TEST_F(SaveFile, AReadFollowsEveryChangeOfTheFileWhoeverMadeIt) {
  SaveValue first;
  first.coins = 100;
  SaveValue second;
  // The equal size is the point: a reader that watched only the size would go on answering 100.
  second.coins = 2000;  // another coin count, of the same size in the file
  SaveValue longer = savetest::FullRecord();
  struct Case {
    const char* what;
    std::function<void()> change;
    int32_t coins;
  };
  const std::string save = SavesXMLLogic::path();
  const Case cases[] = {
      {"another file renamed over it, as the save tool writes",
       [&] {
         ASSERT_TRUE(SavesXMLLogic::WriteFile(save + ".new", SavesValuesData(second)));
         fs::rename(save + ".new", save);
       },
       second.coins},
      {"rewritten in place at another size",
       [&] { PutBytes(save, SavesValuesData(longer).Encode()); }, longer.coins},
      {"removed", [&] { fs::remove(save); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SavesXMLLogic::SavesValues(first);
    // This read comes before the change on purpose. It gives the loader a record to remember, so
    // the next read passes only if the change is noticed.
    ASSERT_EQ(SavesXMLLogic::LoadSave()->coins, first.coins);
    c.change();
    const std::optional<SavesValuesData> read = SavesXMLLogic::LoadSave();
    EXPECT_EQ(read ? read->coins : -1, c.coins);
  }
}

// A frame is one moment: its reads look at the file once (the level select reads it for every
// button), its own writes are read back at once, and another program's change shows next frame.
TEST_F(SaveFile, AFrameLooksAtTheFileOnceAndReadsItsOwnWritesBack) {
  SaveValue record;
  record.coins = 100;
  SavesXMLLogic::SavesValues(record);
  const std::string save = SavesXMLLogic::path();
  SaveValue other = savetest::FullRecord();
  {
    // The batch object marks the frame: while it lives, reads share one look at the file. The
    // inner block ends its life before the next batch starts.
    const engine::FileSystem::FolderSyncBatch frame;
    ASSERT_EQ(SavesXMLLogic::LoadSave()->coins, 100);
    // The file now holds the other record, yet the frame goes on seeing 100 until it writes 250
    // itself. The second outside change below is then left for the next frame to find.
    PutBytes(save, SavesValuesData(other).Encode());
    EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 100);
    record.coins = 250;
    SavesXMLLogic::SavesValues(record);
    EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, 250);
    PutBytes(save, SavesValuesData(other).Encode());
  }
  const engine::FileSystem::FolderSyncBatch next;
  EXPECT_EQ(SavesXMLLogic::LoadSave()->coins, other.coins);
}

// A missing file is reported at each read, not just at the first, and reading must not create one.
TEST_F(SaveFile, MissingFileGivesNoneAndOneErrorLinePerRead) {
  engine::LogCapture log;
  EXPECT_FALSE(SavesXMLLogic::LoadSave().has_value());
  EXPECT_FALSE(SavesXMLLogic::LoadSave().has_value());
  EXPECT_EQ(log.Count(kNoSaveFile), 2);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
  EXPECT_TRUE(DataFolderEntries().empty());
}

// Unlike a missing file, a stream of another class is not logged by a read, and the read leaves
// its bytes as they were. Only a later write moves such a file aside.
TEST_F(SaveFile, RootOfAnotherClassGivesNoneSilently) {
  const std::vector<uint8_t> stream = OtherRootStream();
  PutBytes(SavesXMLLogic::path(), stream);
  engine::LogCapture log;
  EXPECT_FALSE(SavesXMLLogic::LoadSave().has_value());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(savetest::ReadBytes(SavesXMLLogic::path()), stream);
}

TEST_F(SaveFile, FailedWriteKeepsThePreviousFile) {
  SavesXMLLogic::SavesValues(savetest::FullRecord());
  const std::vector<uint8_t> previous = savetest::ReadBytes(SavesXMLLogic::path());

  // A full disk, as far as this process can tell: files may not grow past 100 bytes.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Only the soft limit is lowered, so the process may raise it again without special rights.
  const rlimit saved = limit;
  limit.rlim_cur = 100;
  // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the code can handle.
  auto* const savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  engine::LogCapture log;
  SavesXMLLogic::SavesValues(SaveValue());
  // Put back before the checks, because the limit holds for every file this process writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);

  EXPECT_EQ(log.Count(kNoSaveFile), 1);
  EXPECT_EQ(log.Lines().front().level, engine::Log::Level::Error);
  EXPECT_EQ(savetest::ReadBytes(SavesXMLLogic::path()), previous);
  EXPECT_EQ(DataFolderEntries(), std::vector<std::string>{"save.atgame"});  // no temporary left
}

// A failed write must not lose the coins: the record stays pending, and every SaveValue reads it
// in place of the file. From 123456 coins, one component adds 5 and the other 7, so both must see
// 123468 while the file keeps its old bytes.
TEST_F(SaveFile, ARecordWhoseWriteFailedStandsForTheFileUntilAWriteHolds) {
  const std::string save = SavesXMLLogic::path();
  SavesXMLLogic::SavesValues(savetest::FullRecord());
  const std::vector<uint8_t> before = savetest::ReadBytes(save);
  fs::permissions(save, fs::perms(0444));  // fails as a full disk does, for root too

  SaveValue first, second;  // two components, each with its own record
  first.PlusCoins(5);
  EXPECT_EQ(SavesXMLLogic::Status(), SaveStatus::NotSaved);
  second.PlusCoins(7);  // reads what the first paid, though the file lacks it
  EXPECT_EQ(first.ShowCoins(), u"123468");
  EXPECT_EQ(savetest::ReadBytes(save), before);

  fs::permissions(save, fs::perms(0644));
  SavesXMLLogic::WritePending();  // as when the game goes out of sight, or quits
  EXPECT_EQ(SavesXMLLogic::Status(), SaveStatus::Saved);
  // ReadFile is given the path, so it shows what reached the disk.
  const std::optional<SavesValuesData> stored = SavesXMLLogic::ReadFile(save);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->coins, 123468);
  // The language comes from the full record, so the retry wrote that record whole and not a
  // default one with the coins added.
  EXPECT_EQ(stored->lanindex, 4);

  // With no file at all, a pending record is the file: nothing writes defaults over it.
  fs::remove(save);
  SavesXMLLogic::RefuseWrites("a folder that may not be written");
  // With no file and nothing pending there is no save. The refused ValueSave below changes that:
  // Exists turns true although the disk still has nothing.
  EXPECT_FALSE(SavesXMLLogic::Exists());
  SaveValue chosen;
  chosen.lanindex = 5;
  chosen.ValueSave();
  EXPECT_TRUE(SavesXMLLogic::Exists());
  EXPECT_FALSE(fs::exists(save));
  SaveValue read;
  read.LoadSave();
  EXPECT_EQ(read.lanindex, 5);
}

// A platform whose writes are lasting only once it has flushed them.
TEST_F(SaveFile, AWriteIsPendingUntilThePlatformReportsItsFlush) {
  std::vector<uint64_t> asked;
  // The flusher only notes the number of each flush asked for. The test then plays the platform
  // and reports the outcome itself through Flushed.
  engine::Durability::SetFlusher([&asked](uint64_t flush) { asked.push_back(flush); });
  SaveValue record;
  record.PlusCoins(5);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(SavesXMLLogic::Status(), SaveStatus::Saving);
  // A new record starts with 210 coins, so 215 shows that the bytes are in the file while the
  // status still says Saving.
  EXPECT_EQ(SavesXMLLogic::ReadFile(SavesXMLLogic::path())->coins, 215) << "the file took it";

  engine::LogCapture log;
  // A failed flush counts as a failed write: the status drops to NotSaved, the error line is
  // logged, and the record stays pending even though the file can be read.
  engine::Durability::Flushed(asked[0], false);
  EXPECT_EQ(SavesXMLLogic::Status(), SaveStatus::NotSaved);
  EXPECT_EQ(log.Count(kNoSaveFile), 1);
  EXPECT_TRUE(SavesXMLLogic::Exists());

  record.PlusCoins(5);  // written again, with a new flush
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(SavesXMLLogic::Status(), SaveStatus::Saving);
  engine::Durability::Flushed(asked[1], true);
  EXPECT_EQ(SavesXMLLogic::Status(), SaveStatus::Saved);
  // With the file gone, only a pending record could make Exists true, so this shows that the
  // successful flush let go of it.
  fs::remove(SavesXMLLogic::path());
  EXPECT_FALSE(SavesXMLLogic::Exists()) << "no record is pending once its flush held";
  // The flusher holds a reference to a local vector, so it has to be taken out before the vector
  // goes.
  engine::Durability::SetFlusher({});
}

// A flush makes lasting whatever was written before it, so success for b settles a as well, and
// the late failure reported for a must not undo that.
TEST(Durability, ALaterFlushThatHeldCoversEarlierOnesInAnyOrder) {
  std::vector<uint64_t> asked;
  engine::Durability::SetFlusher([&asked](uint64_t flush) { asked.push_back(flush); });
  const uint64_t a = engine::Durability::AfterWrite(), b = engine::Durability::AfterWrite();
  // Taking the flusher out does not settle flushes already asked for: a is still Flushing
  // afterwards and can still be reported.
  engine::Durability::SetFlusher({});
  EXPECT_EQ(asked, (std::vector<uint64_t>{a, b}));
  EXPECT_EQ(engine::Durability::Of(a), engine::Durability::State::Flushing);
  engine::Durability::Flushed(b, true);
  engine::Durability::Flushed(a, false);  // reported late: b already covered it
  EXPECT_EQ(engine::Durability::Of(a), engine::Durability::State::Lasting);
  EXPECT_EQ(engine::Durability::Of(b), engine::Durability::State::Lasting);
  EXPECT_EQ(engine::Durability::AfterWrite(), 0u) << "without a flusher a write is lasting";
}

// WriteFile does not create missing parent folders. It returns false and logs the usual line.
TEST_F(SaveFile, WriteIntoAMissingFolderFailsAndSaysSo) {
  const std::string file = engine::DataFolder::Path() + "/no-such-folder/save.atgame";
  engine::LogCapture log;
  EXPECT_FALSE(SavesXMLLogic::WriteFile(file, SavesValuesData(SaveValue())));
  EXPECT_EQ(log.Count(kNoSaveFile), 1);
  EXPECT_FALSE(fs::exists(file));
}

// Before a new record takes the place of a file that cannot be read, that file is set aside under
// a free name. Earlier copies stay, so the four cases give .unreadable, .unreadable.2,
// .unreadable.3 and .unreadable.4.
TEST_F(SaveFile, AFileThatCannotBeReadIsKeptBeforeANewRecordReplacesIt) {
  std::vector<uint8_t> corrupted = SavesValuesData(savetest::FullRecord()).Encode();
  corrupted[0] = 0x7F;  // the record type of the header
  const std::string text = "not a save";
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t grownTo;  // a sparse tail up to this size, when not 0
  } cases[] = {
      {"one corrupted byte", corrupted, 0},
      {"text", {text.begin(), text.end()}, 0},
      {"a root of another class", OtherRootStream(), 0},
      {"over the size limit", {}, kMaxSaveFileBytes + 1},
  };
  const std::string save = SavesXMLLogic::path();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    PutBytes(save, c.bytes);
    // Growing the file this way passes the limit by one byte without writing any data. Its content
    // is zeros, so only the size is compared later.
    if (c.grownTo) fs::resize_file(save, c.grownTo);
    // A new capture for each case, so that the message found below belongs to this file and not to
    // an earlier one.
    engine::LogCapture log;
    SaveValue record;
    record.PlusCoins(5);  // the read fails, so the record holds the defaults

    const std::string kept = save + ".unreadable" + (i == 0 ? "" : "." + std::to_string(i + 1));
    ASSERT_TRUE(fs::exists(kept));
    if (c.grownTo) {
      EXPECT_EQ(fs::file_size(kept), c.grownTo);
    } else {
      EXPECT_EQ(savetest::ReadBytes(kept), c.bytes);
    }
    std::optional<SavesValuesData> stored = SavesXMLLogic::LoadSave();
    ASSERT_TRUE(stored.has_value());
    // The defaults give 210 coins and the 5 come on top. Any other sum would mean that something
    // was taken from the unreadable file.
    EXPECT_EQ(stored->coins, 215);
    bool said = false;
    for (const auto& line : log.Lines())
      said = said || line.text.find("kept as " + kept) != std::string::npos;
    EXPECT_TRUE(said);
  }
  // One kept copy for each case and the save file itself: five entries.
  EXPECT_EQ(DataFolderEntries().size(), std::size(cases) + 1);  // no temporaries
}

// Replacing such a file could destroy something that is no save, so the write is refused with its
// cause and the entry stays as it was.
TEST_F(SaveFile, WhatIsNotAWritableRegularFileIsRefusedAndLeftAlone) {
  const std::string save = SavesXMLLogic::path();
  // Each case puts something in the save file's place, tells whether it is still there untouched,
  // and names the words the log must give as the cause. A plain open of a FIFO waits for its other
  // end, so that case would hang if the file were opened before its type was known.
  const struct {
    const char* name;
    std::function<void()> make;
    std::function<bool()> unchanged;
    const char* cause;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(save); }, [&] { return fs::is_directory(save); },
       "is a folder"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(save.c_str(), 0600), 0); },
       [&] { return fs::is_fifo(save); }, "is a FIFO"},
      {"a link to a device", [&] { fs::create_symlink("/dev/null", save); },
       [&] { return fs::is_symlink(save) && fs::is_character_file("/dev/null"); },
       "is a character device"},
      {"a read-only file",
       [&] {
         SavesXMLLogic::SavesValues(savetest::FullRecord());
         fs::permissions(save, fs::perms(0444));
       },
       [&] {
         // Both the bytes and the mode are compared, since a write that lifted the protection for
         // a moment could leave either one changed.
         return savetest::ReadBytes(save) == SavesValuesData(savetest::FullRecord()).Encode() &&
                fs::status(save).permissions() == fs::perms(0444);
       },
       "is read-only"},
      {"a link that leads out of the folder to nothing",
       [&] { fs::create_symlink("../pictile-nowhere-" + std::to_string(getpid()), save); },
       [&] {
         // A relative link is resolved from the folder it stands in, so the check builds the
         // target from there. The process id keeps the name from meeting an existing file.
         return fs::is_symlink(save) &&
                !fs::exists(fs::path(save).parent_path() /
                            ("../pictile-nowhere-" + std::to_string(getpid())));
       },
       "which does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand because the framework runs it once for the whole test. It clears the entry
    // and the pending record of the case before.
    SetUp();
    c.make();
    engine::LogCapture log;
    SaveValue().PlusCoins(5);
    EXPECT_TRUE(c.unchanged());
    // A single entry means that no temporary file and no .unreadable copy was left.
    EXPECT_EQ(DataFolderEntries(), std::vector<std::string>{"save.atgame"});
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, engine::Log::Level::Error);
    EXPECT_NE(log.Lines().back().text.find(save + ": not written: "), std::string::npos);
    EXPECT_NE(log.Lines().back().text.find(c.cause), std::string::npos) << log.Lines().back().text;
    // The general line comes first and the cause after it, so the general one is last but one.
    EXPECT_EQ(log.Lines().end()[-2].text, kNoSaveFile);
  }
}

// The save goes through the link: the link itself stays, its target gets the new record, and the
// target's mode 0640 passes to the file that replaces it.
TEST_F(SaveFile, ALinkedSaveFileHasItsTargetReplaced) {
  const fs::path real = fs::path(engine::DataFolder::Path()) / "elsewhere" / "real.atgame";
  fs::create_directories(real.parent_path());
  SavesXMLLogic::WriteFile(real, SavesValuesData(savetest::FullRecord()));
  fs::permissions(real, fs::perms(0640));
  fs::create_symlink("elsewhere/real.atgame", SavesXMLLogic::path());

  SaveValue().PlusCoins(5);
  EXPECT_TRUE(fs::is_symlink(SavesXMLLogic::path()));
  const std::optional<SavesValuesData> stored = SavesXMLLogic::ReadFile(real);
  ASSERT_TRUE(stored.has_value());
  // The 123456 coins of the linked record and 5 more, so the read followed the link as well.
  EXPECT_EQ(stored->coins, 123461);
  EXPECT_EQ(stored->lanindex, 4);
  EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
}

TEST_F(SaveFile, TheWriterNeverWritesWhatTheReaderRefuses) {
  // Lists grow their items array by doubling: 2^21 solved words fill one of 2^22 entries, 16 MiB
  // on their own.
  const std::string save = SavesXMLLogic::path();
  SavesValuesData data{SaveValue()};
  // WithCapacity makes room without adding numbers, and spare entries are stored too. An empty
  // list of 2^21 entries of four bytes therefore takes 8 MiB, which still fits; twice that does
  // not.
  data.indexSolvedWords[0] = IntList::WithCapacity(int32_t{1} << 21);
  EXPECT_TRUE(SavesXMLLogic::WriteFile(save, data));
  EXPECT_TRUE(SavesXMLLogic::ReadFile(save).has_value());

  data.indexSolvedWords[0] = IntList::WithCapacity(int32_t{1} << 22);
  engine::LogCapture log;
  EXPECT_FALSE(SavesXMLLogic::WriteFile(save, data));
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().text.find("more than a save file may hold"), std::string::npos)
      << log.Lines().back().text;
  EXPECT_TRUE(SavesXMLLogic::ReadFile(save).has_value()) << "the previous file stays";
}

// Each formatter file has a text file of the same name beside it with the line its content must
// give.
TEST(SaveFixtures, FormatterFilesReadAsTheirContentLines) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kFixtures)) {
    if (entry.path().extension() != ".atgame") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    SavesValuesData data;
    std::string error;
    ASSERT_EQ(SavesValuesData::Decode(savetest::ReadBytes(entry.path()), data, error),
              SavesValuesData::Outcome::Loaded)
        << error;
    fs::path text = entry.path();
    EXPECT_EQ(savetest::CanonicalLine(data), savetest::ReadLine(text.replace_extension(".txt")));
  }
  // Without a lower bound, an empty folder would pass with nothing read.
  EXPECT_GE(files, 2);
}

TEST(SaveFixtures, FormatterFilesAreWrittenBackByteForByte) {
  // Capacities, change counters, ids and the shared empty items array all survive.
  for (const char* name : {"fresh.atgame", "level0-stage1.atgame"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = savetest::ReadBytes(kFixtures + "/" + name);
    SavesValuesData data;
    std::string error;
    ASSERT_EQ(SavesValuesData::Decode(bytes, data, error), SavesValuesData::Outcome::Loaded);
    // Equal bytes ask more than equal values: whatever Decode dropped, Encode could not write
    // again.
    EXPECT_EQ(data.Encode(), bytes);
  }
  SavesValuesData level;
  std::string error;
  SavesValuesData::Decode(savetest::ReadBytes(kFixtures + "/level0-stage1.atgame"), level, error);
  EXPECT_EQ(level.indexSolvedWords[0].Capacity(), 8);
  // Doubling from 4 goes through 8 and 16 to 32, so 32 is the capacity of a list that grew past
  // sixteen entries.
  EXPECT_EQ(level.dopsmall[0].Capacity(), 32);
}

// A default record must match the formatter's own file byte for byte, so a changed default, member
// or id shows here.
TEST(SaveFixtures, NewRecordIsWrittenAsTheFormatterWritesIt) {
  EXPECT_EQ(SavesValuesData(SaveValue()).Encode(),
            savetest::ReadBytes(kFixtures + "/fresh.atgame"));
}

}  // namespace
