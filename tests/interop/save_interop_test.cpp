// Our save files read by the .NET binary formatter, and its files, in both type styles, by us.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/DataFolder.h"
#include "state/SavesXMLLogic.h"
#include "support/SaveRecords.h"

namespace {

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

std::string Scratch(const std::string& name) {
  return engine::DataFolder::Path() + "/" + name;
}

// Runs a shell command line; its standard output lands in `output`.
int Shell(const std::string& line, std::string* output = nullptr) {
  const std::string out = Scratch("shell-out");
  const int status = std::system(("{ " + line + "; } >" + Quoted(out) + " 2>&1").c_str());
  if (output) {
    std::ifstream in(out);
    *output = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

class SaveInterop : public testing::Test {
 protected:
  void SetUp() override {
    static int compiled = -1;  // -1 not tried, 0 no Mono, 1 ready
    static std::string compileLog;
    if (compiled < 0) {
      compiled = Shell("command -v mcs && command -v mono") == 0 ? 1 : 0;
      if (compiled == 1 &&
          Shell("mcs -out:" + Quoted(Scratch("Game.exe")) + " " + Quoted(PICTILE_SAVE_CHECKER),
                &compileLog) != 0) {
        compiled = 2;
      }
    }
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
    std::string output;
    ASSERT_EQ(Shell(Checker() + " dump " + Quoted(Scratch("ours.atgame")), &output), 0) << output;
    EXPECT_EQ(output, savetest::CanonicalLine(data) + "\n" + Capacities(data) + "\n");
  }
}

TEST_F(SaveInterop, WeReadTheFormattersFilesInBothTypeStyles) {
  const SaveValue records[] = {SaveValue(), savetest::FullRecord(), savetest::Extremes()};
  for (const SaveValue& record : records) {
    const std::string line = savetest::CanonicalLine(SavesValuesData(record));
    {
      std::ofstream in(Scratch("line.txt"));
      in << line << "\n";
    }
    for (const char* style : {"full", "needed", "needed nulls", "full nulls"}) {
      SCOPED_TRACE(std::string(style) + ": " + line);
      std::string output;
      ASSERT_EQ(Shell(Checker() + " write " + Quoted(Scratch("theirs.atgame")) + " " + style +
                          " <" + Quoted(Scratch("line.txt")),
                      &output),
                0)
          << output;
      const std::optional<SavesValuesData> read = SavesXMLLogic::ReadFile(Scratch("theirs.atgame"));
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(savetest::CanonicalLine(*read), line);
    }
  }
}

}  // namespace
