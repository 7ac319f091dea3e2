// pictile-save: dumps a save as JSON and writes one from JSON, refusing anything malformed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/FolderLock.h"
#include "state/SaveLimits.h"
#include "state/SavesXMLLogic.h"
#include "support/SaveRecords.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
const std::string kFixtures = std::string(PICTILE_SHARED_FIXTURES) + "/save";

struct ToolRun {
  // Stays -1 when the command did not exit normally, which matches neither the 0 nor the 1 the
  // tests expect.
  int exit = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as empty text, so a caller that depends on content has to
// check for it.
std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Single quotes keep spaces and dollar signs from the shell. The text must not hold a single quote
// itself, as that would end the quoting.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// Runs the tool through the shell with its three streams tied to files in the data folder. Input
// goes through a file and not the command line, so a case can feed it megabytes. The files are
// reused, so a ToolRun holds copies and stays valid after the next call.
ToolRun Tool(const std::string& command, const std::string& file, const std::string& input = "") {
  const std::string folder = engine::DataFolder::Path();
  {
    // The stream lives in a block of its own so that it is flushed and closed before the shell
    // opens the file.
    std::ofstream in(folder + "/tool-in", std::ios::binary);
    in << input;
  }
  const std::string line = Quoted(std::string(PICTILE_BIN) + "/pictile-save") + " " + command +
                           " " + Quoted(file) + " <" + Quoted(folder + "/tool-in") + " >" +
                           Quoted(folder + "/tool-out") + " 2>" + Quoted(folder + "/tool-err");
  ToolRun run;
  const int status = std::system(line.c_str());
  // The raw status packs exit code and signal together, so the code is taken out only after a
  // normal exit.
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(folder + "/tool-out");
  run.err = ReadText(folder + "/tool-err");
  return run;
}

std::string Scratch(const char* name) {
  return engine::DataFolder::Path() + "/" + name;
}

// The position of a field must lie beyond that of the one before it, which checks presence and
// order in one pass. Even the first must be past 0, since the opening brace comes before it.
TEST(SaveTool, DumpNamesTheTenFieldsInTheFilesOrder) {
  const ToolRun run = Tool("dump", kFixtures + "/level0-stage1.atgame");
  ASSERT_EQ(run.exit, 0) << run.err;
  size_t last = 0;
  for (const char* field : {"\"lanindex\": 0", "\"coins\": 210", "\"sound\": true",
                            "\"rate\": false", "\"progress_ended_levels\"", "\"etap\": [4, 0",
                            "\"indexSolvedWords\": [\n    [4, 0, 2, 1, 3]", "\"smallhint\"",
                            "\"dopsmall\": [\n    [-1, -1, -1, -1, -1, 0", "\"bighint\""}) {
    const size_t at = run.out.find(field);
    ASSERT_NE(at, std::string::npos) << field;
    EXPECT_GT(at, last) << field;
    last = at;
  }
}

TEST(SaveTool, WriteOfADumpGivesTheRecordBack) {
  // The fresh save comes back byte for byte: lists grown one value at a time end as the
  // formatter's did.
  const ToolRun fresh = Tool("dump", kFixtures + "/fresh.atgame");
  ASSERT_EQ(Tool("write", Scratch("fresh.atgame"), fresh.out).exit, 0);
  EXPECT_EQ(savetest::ReadBytes(Scratch("fresh.atgame")),
            savetest::ReadBytes(kFixtures + "/fresh.atgame"));

  // This record is compared by its values, through the canonical line, and not by its bytes as the
  // fresh one is.
  const ToolRun level = Tool("dump", kFixtures + "/level0-stage1.atgame");
  const ToolRun written = Tool("write", Scratch("level.atgame"), level.out);
  ASSERT_EQ(written.exit, 0) << written.err;
  const std::optional<SavesValuesData> back = SavesXMLLogic::ReadFile(Scratch("level.atgame"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(savetest::CanonicalLine(*back), savetest::ReadLine(kFixtures + "/level0-stage1.txt"));
}

// The cases cover a path with nothing there, wrong content, things that are not regular files, and
// a file over the size limit. The message has to name both the file and the reason.
TEST(SaveTool, DumpRefusesWhatIsNotASave) {
  ScratchFolder folder;
  {
    std::ofstream broken(folder / "broken.atgame", std::ios::binary);
    broken << "not a save";
  }
  std::ofstream(folder / "huge.atgame").close();
  // 3 << 30 is 3221225472 bytes, far over the limit of 16777216. The count needs 64 bits, hence
  // the uint64_t.
  fs::resize_file(folder / "huge.atgame", uint64_t{3} << 30);  // sparse: nothing to read
  // Nobody writes to this FIFO, so a tool that simply opened it for reading would block and hang
  // the test; the type has to be looked at first.
  ASSERT_EQ(mkfifo((folder / "fifo.atgame").c_str(), 0600), 0);
  const std::pair<std::string, const char*> cases[] = {
      {folder / "missing.atgame", "there is no such file"},
      {folder / "broken.atgame", "is not a readable save file"},
      {folder.Path(), "is a folder, not a regular file"},
      {folder / "fifo.atgame", "is a FIFO, not a regular file"},
      {"/dev/zero", "is a character device, not a regular file"},
      {folder / "huge.atgame", "3221225472 bytes, over the limit of 16777216"},
  };
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    const ToolRun run = Tool("dump", file);
    EXPECT_EQ(run.exit, 1);
    // A refused dump leaves standard output empty, so a script that redirects it does not end up
    // with half a JSON document.
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
  }
}

// Most cases change one place in a good dump, so the message they get can be tied to that one
// change. The target already holds a save, which a refused write must leave as it was.
TEST(SaveTool, WriteRefusesBadJsonNamingTheField) {
  const std::string good = Tool("dump", kFixtures + "/level0-stage1.atgame").out;
  ASSERT_FALSE(good.empty());
  // Replaces the first match only, so field order matters: the row of seven zeros is found in
  // progress_ended_levels, as etap starts with 4. A pattern that is not found fails the test here,
  // because the unchanged JSON would be valid and the case would test nothing.
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string json = good;
    const size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? json : json.replace(at, from.size(), to);
  };
  // Columns count from 1. The first case is 15 characters long, so the error is at column 16,
  // where the input ends. In the 1e400 case two spaces, the quoted name, the colon and a space
  // fill 11 columns, and the number ends at 16. Dropping one -1 from a dopsmall list of 20 leaves
  // the 19 that the message reports. 3000000000 is a valid integer but exceeds 2147483647, while
  // 1e400 already fails in the parser.
  const struct {
    const char* fault;
    std::string json;
    const char* named;  // what the message must mention
  } cases[] = {
      {"not JSON", "{\"lanindex\": 0,", "line 1, column 16"},
      {"text after the document", good + "]", "text after the document"},
      {"not an object", "[1, 2]", "not an object"},
      {"a field missing", with("  \"rate\": false,\n", ""), "rate: missing"},
      {"a field twice", with("\"coins\": 210", "\"coins\": 210, \"coins\": 5"),
       "coins: appears twice"},
      {"an unknown field", with("\"coins\"", "\"coin\""), "unknown field \"coin\""},
      {"an array of 6 languages", with("[4, 0, 0, 0, 0, 0, 0]", "[4, 0, 0, 0, 0, 0]"),
       "etap: 6 entries"},
      {"a dopsmall list of 19 words", with("[-1, -1, -1, -1, -1, 0,", "[-1, -1, -1, -1, 0,"),
       "dopsmall[0]: 19 entries"},
      {"a number for a boolean", with("\"sound\": true", "\"sound\": 1"),
       "sound: not true or false"},
      {"a string for a number", with("\"coins\": 210", "\"coins\": \"210\""),
       "coins: not a number"},
      {"a fraction", with("\"coins\": 210", "\"coins\": 2.5"), "coins: not an integer"},
      {"a number beyond 32 bits", with("\"coins\": 210", "\"coins\": 3000000000"),
       "coins: 3000000000"},
      {"a huge number", with("\"coins\": 210", "\"coins\": -99999999999999999999999"), "coins:"},
      {"a list entry that is not a number", with("[4, 0, 2, 1, 3]", "[4, 0, null, 1, 3]"),
       "indexSolvedWords[0][2]: not a number"},
      {"a list that is not an array", with("[4, 0, 2, 1, 3]", "4"),
       "indexSolvedWords[0]: not an array"},
      {"a number beyond a double", with("\"coins\": 210", "\"coins\": 1e400"),
       "line 3, column 16: number overflow parsing '1e400'"},
      {"a negative number beyond a double", with("\"coins\": 210", "\"coins\": -1e400"),
       "number overflow parsing '-1e400'"},
      {"arrays nested too deeply", with("\"coins\": 210", "\"coins\": " + std::string(65, '[')),
       "nested too deeply (more than 64 levels)"},
      {"10 MB of brackets", std::string(10'000'000, '['), "nested too deeply"},
      {"more input than a save may hold", std::string(kMaxSaveFileBytes + 1, ' '),
       "standard input more than 16777216 bytes"},
      // Values the game cannot hold.
      {"a language past the table", with("\"lanindex\": 0", "\"lanindex\": 7"),
       "lanindex: 7 is not a language (-1 to 6)"},
      {"a language below none", with("\"lanindex\": 0", "\"lanindex\": -2"),
       "lanindex: -2 is not a language"},
      {"a stage start between stages", with("[4, 0, 0, 0, 0, 0, 0]", "[4, 0, 5, 0, 0, 0, 0]"),
       "etap[2]: 5 is not a stage start (0, 4, 8, 12 or 16)"},
      {"a stage start past the level", with("[4, 0, 0, 0, 0, 0, 0]", "[20, 0, 0, 0, 0, 0, 0]"),
       "etap[0]: 20 is not a stage start"},
      {"a solved word past the level", with("[4, 0, 2, 1, 3]", "[4, 0, 20, 1, 3]"),
       "indexSolvedWords[0][2]: 20 is not a word of the level (0 to 19)"},
      {"a hinted word below the level",
       with("\"smallhint\": [\n    []", "\"smallhint\": [\n    [-1]"),
       "smallhint[0][0]: -1 is not a word of the level"},
      {"a revealed word past the level",
       with("\"bighint\": [\n    []", "\"bighint\": [\n    [19, 20]"),
       "bighint[0][1]: 20 is not a word of the level"},
      {"a revealed-tile count below -1", with("[-1, -1, -1, -1, -1, 0,", "[-1, -2, -1, -1, -1, 0,"),
       "dopsmall[0][1]: -2 is outside -1 to 20"},
      {"a revealed-tile count past any word",
       with("[-1, -1, -1, -1, -1, 0,", "[-1, 2147483647, -1, -1, -1, 0,"),
       "dopsmall[0][1]: 2147483647 is outside -1 to 20"},
      {"a negative level count", with("[0, 0, 0, 0, 0, 0, 0]", "[0, 0, -3, 0, 0, 0, 0]"),
       "progress_ended_levels[2]: -3 is below 0 (levels completed, 0 or more)"},
  };
  // One save serves all the cases. Its bytes are read once, before the first, so damage done by
  // one case would also show in those after it.
  SavesXMLLogic::WriteFile(Scratch("kept.atgame"), SavesValuesData(SaveValue()));
  const std::vector<uint8_t> before = savetest::ReadBytes(Scratch("kept.atgame"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const ToolRun run = Tool("write", Scratch("kept.atgame"), c.json);
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    // Bytes are compared and not values, so even a rewrite with equal content but another encoding
    // would be noticed.
    EXPECT_EQ(savetest::ReadBytes(Scratch("kept.atgame")), before);
  }
}

// The lock is taken in the test process and the tool runs in another, as it would beside a running
// game. The tool's stream files are in the data folder, so the locked folder holds nothing but
// what the tool itself puts there.
TEST(SaveTool, WriteWaitsForTheGameToLeaveTheFolder) {
  ScratchFolder folder;
  const std::string good = Tool("dump", kFixtures + "/fresh.atgame").out;
  engine::FolderLock game;
  std::string error;
  ASSERT_EQ(engine::FolderLock::Take(folder.Path(), game, error),
            engine::FolderLock::Outcome::Taken);
  const ToolRun refused = Tool("write", folder / "save.atgame", good);
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find("the game is running with the folder " + folder.Path()),
            std::string::npos)
      << refused.err;
  // The save did not exist before, so a refusal must not create it either.
  EXPECT_FALSE(fs::exists(folder / "save.atgame"));

  // Assigning an empty lock gives up the one held. The same command with the same input must then
  // succeed, which shows that the lock was the sole reason for the refusal.
  game = engine::FolderLock();
  const ToolRun written = Tool("write", folder / "save.atgame", good);
  EXPECT_EQ(written.exit, 0) << written.err;
  EXPECT_TRUE(SavesXMLLogic::ReadFile(folder / "save.atgame").has_value());
}

// The JSON is a good dump, so the failure comes from the target's place: the tool has to report
// the folder that is not there with exit status 1, not end as if the save were stored.
TEST(SaveTool, WriteIntoAMissingFolderFails) {
  const std::string good = Tool("dump", kFixtures + "/fresh.atgame").out;
  const ToolRun run = Tool("write", Scratch("no-such-folder/save.atgame"), good);
  EXPECT_EQ(run.exit, 1);
  EXPECT_NE(run.err.find("not written"), std::string::npos) << run.err;
}

}  // namespace
