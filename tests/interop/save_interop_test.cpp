// Our save files read by the .NET binary formatter, and its files, in both type styles, by us.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

#include "engine/DataFolder.h"
#include "state/SavesXMLLogic.h"
#include "support/RunCommand.h"
#include "support/SaveRecords.h"

namespace {

// Single quotes keep the shell from splitting the text at blanks or expanding it. The text must
// hold no single quote itself, since that would end the quoting early.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// The compiled checker and the exchanged files share this folder under fixed names, so a later
// case overwrites the file of the one before.
std::string Scratch(const std::string& name) {
  return engine::DataFolder::Path() + "/" + name;
}

// Builds the second line expected from the checker's dump. It gives the capacity of each list, not
// its elements: two lists with capacities 4 and 0 print as "[4,0]", and a field without lists as
// "[]".
std::string Capacities(const SavesValuesData& d) {
  auto of = [](const SaveValue::Lists& lists) {
    std::string out = "[";
    for (size_t k = 0; k < lists.size(); ++k) {
      if (k) out += ',';
      out += std::to_string(lists[k].Capacity());
    }
    return out + "]";
  };
  return "capacities indexSolvedWords=" + of(d.indexSolvedWords) + " smallhint=" + of(d.smallhint) +
         " dopsmall=" + of(d.dopsmall) + " bighint=" + of(d.bighint);
}

// Compiles the C# checker once per process and lets the tests share the result, whichever of them
// runs first.
class SaveInterop : public testing::Test {
 protected:
  void SetUp() override {
    // A further value, 2, means that mcs ran and failed. Both variables are static so that later
    // tests reuse the outcome and the log.
    static int compiled = -1;  // -1 not tried, 0 no Mono, 1 ready
    static std::string compileLog;
    if (compiled < 0) {
      compiled = RunCommand("command -v mcs && command -v mono").first == 0 ? 1 : 0;
      if (compiled == 1) {
        int status = 0;
        std::tie(status, compileLog) =
            RunCommand("mcs -out:" + Quoted(Scratch("Game.exe")) + " " +
                       Quoted(PICTILE_SAVE_CHECKER) + " " + Quoted(PICTILE_SAVE_RECORD_CS));
        if (status != 0) compiled = 2;
      }
    }
    // A machine without Mono skips the tests, while a checker that does not compile fails them
    // below.
    if (compiled == 0) {
      GTEST_SKIP() << "Mono is not installed (mcs and mono not found); install the Debian "
                      "packages mono-mcs and mono-runtime to check save files against the .NET "
                      "binary formatter";
    }
    ASSERT_EQ(compiled, 1) << "the C# checker did not compile:\n" << compileLog;
  }

  static std::string Checker() { return "mono " + Quoted(Scratch("Game.exe")); }
};

TEST_F(SaveInterop, FormatterReadsOurFiles) {
  for (const savetest::NamedRecord& c : savetest::SampleRecords()) {
    SCOPED_TRACE(c.name);
    const SavesValuesData data(c.record);
    ASSERT_TRUE(SavesXMLLogic::WriteFile(Scratch("ours.atgame"), data));
    const auto [status, output] = RunCommand(Checker() + " dump " + Quoted(Scratch("ours.atgame")));
    ASSERT_EQ(status, 0) << output;
    // Compares the whole output, so an extra line from the checker fails as well as a wrong one.
    EXPECT_EQ(output, savetest::CanonicalLine(data) + "\n" + Capacities(data) + "\n");
  }
}

TEST_F(SaveInterop, WeReadTheFormattersFilesInBothTypeStyles) {
  const SaveValue records[] = {SaveValue(), savetest::FullRecord(), savetest::Extremes()};
  for (const SaveValue& record : records) {
    // The record as one line of text is the yardstick: the checker builds its file from it, and
    // what ReadFile returns must print as the same line.
    const std::string line = savetest::CanonicalLine(SavesValuesData(record));
    {
      // The inner block closes the stream, which flushes the line to disk before the command below
      // reads it.
      std::ofstream in(Scratch("line.txt"));
      in << line << "\n";
    }
    // The style goes into the command unquoted, so "needed nulls" reaches the checker as two
    // arguments.
    for (const char* style : {"full", "needed", "needed nulls", "full nulls"}) {
      SCOPED_TRACE(std::string(style) + ": " + line);
      const auto [status, output] =
          RunCommand(Checker() + " write " + Quoted(Scratch("theirs.atgame")) + " " + style + " <" +
                     Quoted(Scratch("line.txt")));
      ASSERT_EQ(status, 0) << output;
      const std::optional<SavesValuesData> read = SavesXMLLogic::ReadFile(Scratch("theirs.atgame"));
      // Has to stop the test here, because the next line dereferences the optional.
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(savetest::CanonicalLine(*read), line);
    }
  }
}

}  // namespace
