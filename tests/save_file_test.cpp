// The save file: what is written, what is read back, the formatter's own files, and failures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "interop/CanonicalLine.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kNoSaveFile = "Файл сохранений не найден";
const std::string kFixtures = std::string(PICTILE_SHARED_FIXTURES) + "/save";

std::vector<std::string> DataFolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(engine::DataFolder::Path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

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

class SaveFile : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : DataFolderEntries()) {
      fs::remove_all(fs::path(engine::DataFolder::Path()) / name);
    }
  }
};

TEST_F(SaveFile, LivesInTheDataFolder) {
  EXPECT_EQ(SavesXMLLogic::path(), engine::DataFolder::Path() + "/save.atgame");
}

TEST_F(SaveFile, RecordsComeBackWhole) {
  const struct {
    const char* name;
    SaveValue record;
  } cases[] = {
      {"new record", SaveValue()},
      {"progress in every language", savetest::FullRecord()},
      {"5 values in a list of capacity 8", savetest::ListWithSpareCapacity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavesXMLLogic::SavesValues(c.record);
    std::optional<SavesValuesData> back = SavesXMLLogic::LoadSave();
    ASSERT_TRUE(back.has_value());
    ExpectSameRecord(*back, SavesValuesData(c.record));
  }
}

TEST_F(SaveFile, ListsKeepTheirSpareCapacityInTheFile) {
  SaveValue record;
  record.indexSolvedWords[0] = IntList::WithCapacity(8);
  for (int32_t word : {4, 0, 2, 1, 3}) record.indexSolvedWords[0].Add(word);
  const std::vector<uint8_t> bytes = SavesValuesData(record).Encode();

  nrbf::Reader::Result read = nrbf::Reader::Read(bytes);
  ASSERT_TRUE(read.graph) << read.error;
  const nrbf::Graph& graph = *read.graph;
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
  EXPECT_EQ(savetest::ReadBytes(SavesXMLLogic::path()), SavesValuesData(SaveValue()).Encode());
  EXPECT_EQ(DataFolderEntries(), std::vector<std::string>{"save.atgame"});
}

TEST_F(SaveFile, MissingFileGivesNoneAndOneErrorLinePerRead) {
  engine::LogCapture log;
  EXPECT_FALSE(SavesXMLLogic::LoadSave().has_value());
  EXPECT_FALSE(SavesXMLLogic::LoadSave().has_value());
  EXPECT_EQ(log.Count(kNoSaveFile), 2);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
  EXPECT_TRUE(DataFolderEntries().empty());
}

TEST_F(SaveFile, RootOfAnotherClassGivesNoneSilently) {
  nrbf::Writer out;
  out.SerializedStreamHeader(1, -1);
  out.BinaryLibrary(2, "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  const std::string_view names[] = {"lanindex"};
  const nrbf::MemberType types[] = {nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32)};
  out.ClassWithMembersAndTypes(1, "SettingsData", names, types, 2);
  out.Int32(3);
  out.MessageEnd();
  {
    std::ofstream file(SavesXMLLogic::path(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.Bytes().data()),
               static_cast<std::streamsize>(out.Bytes().size()));
  }
  engine::LogCapture log;
  EXPECT_FALSE(SavesXMLLogic::LoadSave().has_value());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(savetest::ReadBytes(SavesXMLLogic::path()), out.Bytes());
}

TEST_F(SaveFile, FailedWriteKeepsThePreviousFile) {
  SavesXMLLogic::SavesValues(savetest::FullRecord());
  const std::vector<uint8_t> previous = savetest::ReadBytes(SavesXMLLogic::path());

  // A full disk, as far as this process can tell: files may not grow past 100 bytes.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit saved = limit;
  limit.rlim_cur = 100;
  auto* const savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  engine::LogCapture log;
  SavesXMLLogic::SavesValues(SaveValue());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);

  EXPECT_EQ(log.Count(kNoSaveFile), 1);
  EXPECT_EQ(log.Lines().front().level, engine::Log::Level::Error);
  EXPECT_EQ(savetest::ReadBytes(SavesXMLLogic::path()), previous);
  EXPECT_EQ(DataFolderEntries(), std::vector<std::string>{"save.atgame"});  // no temporary left
}

TEST_F(SaveFile, WriteIntoAMissingFolderFailsAndSaysSo) {
  const std::string file = engine::DataFolder::Path() + "/no-such-folder/save.atgame";
  engine::LogCapture log;
  EXPECT_FALSE(SavesXMLLogic::WriteFile(file, SavesValuesData(SaveValue())));
  EXPECT_EQ(log.Count(kNoSaveFile), 1);
  EXPECT_FALSE(fs::exists(file));
}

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
    EXPECT_EQ(data.Encode(), bytes);
  }
  SavesValuesData level;
  std::string error;
  SavesValuesData::Decode(savetest::ReadBytes(kFixtures + "/level0-stage1.atgame"), level, error);
  EXPECT_EQ(level.indexSolvedWords[0].Capacity(), 8);
  EXPECT_EQ(level.dopsmall[0].Capacity(), 32);
}

TEST(SaveFixtures, NewRecordIsWrittenAsTheFormatterWritesIt) {
  EXPECT_EQ(SavesValuesData(SaveValue()).Encode(),
            savetest::ReadBytes(kFixtures + "/fresh.atgame"));
}

}  // namespace
