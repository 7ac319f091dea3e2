#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/StartOperation.h"
#include "engine/Log.h"
#include "engine/Utf.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(Scrambler, PreobrasIsItsOwnInverseAndKeepsLength) {
  const std::u16string plain = u"e: apple\nr: яблоко\ng: Äpfel";
  const std::u16string scrambled = StartOperation::Preobras(plain, StartOperation::kWordFileKey);
  EXPECT_EQ(scrambled.size(), plain.size());
  EXPECT_NE(scrambled, plain);
  EXPECT_EQ(StartOperation::Preobras(scrambled, StartOperation::kWordFileKey), plain);
  for (char16_t unit : scrambled) EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF);
}

TEST(Scrambler, ToolScramblesOnlyItsRangesAndTwoRunsGiveThePlainFilesBack) {
  const fs::path data =
      fs::temp_directory_path() / ("pictile-scramble-" + std::to_string(getpid()));
  fs::remove_all(data);
  const fs::path level = data / "Resources/Level_3/text";
  Write(level / "11.txt", "  e: apple\nf: pomme\n\n");
  Write(level / "34.txt", "e: last");
  Write(level / "10.txt", "e: outside");
  Write(level / "35.txt", "e: outside");
  Write(data / "Resources/Level_60/text/11.txt", "e: outside");

  engine::LogCapture log;
  StartOperation tool(data.string());
  tool.StartCoding();
  EXPECT_EQ(log.Count("done"), 60);
  EXPECT_EQ(engine::FromUtf8(Read(level / "11.txt")),
            StartOperation::Preobras(u"e: apple\nf: pomme", StartOperation::kWordFileKey))
      << "trimmed, then scrambled";
  for (const fs::path& untouched :
       {level / "10.txt", level / "35.txt", data / "Resources/Level_60/text/11.txt"})
    EXPECT_EQ(Read(untouched), "e: outside") << untouched;

  tool.StartCoding();
  EXPECT_EQ(Read(level / "11.txt"), "e: apple\nf: pomme");
  EXPECT_EQ(Read(level / "34.txt"), "e: last");
  fs::remove_all(data);
}

}  // namespace

namespace {

TEST(Scrambler, KeepsEveryCharacterRefusesWhatIsNotUtf8AndDropsAByteOrderMark) {
  const fs::path data =
      fs::temp_directory_path() / ("pictile-scramble2-" + std::to_string(getpid()));
  fs::remove_all(data);
  const fs::path level = data / "Resources/Level_0/text";
  Write(level / "11.txt", "e: pizza \xF0\x9F\x8D\x95");  // a character outside the 16-bit range
  Write(level / "12.txt",
        "\xEF\xBB\xBF"
        "e: bom");
  Write(level / "13.txt", "e: caf\xE9");  // Latin-1, not UTF-8
  engine::LogCapture log;
  StartOperation tool(data.string());
  tool.StartCoding();
  const auto scrambled = engine::FromUtf8Strict(Read(level / "11.txt"));
  ASSERT_TRUE(scrambled) << "scrambled text is still valid UTF-8";
  EXPECT_EQ(StartOperation::Preobras(*scrambled, StartOperation::kWordFileKey),
            u"e: pizza \U0001F355");
  EXPECT_EQ(Read(level / "13.txt"), "e: caf\xE9") << "left as it was";
  EXPECT_EQ(log.Count(level.string() + "/13.txt: not UTF-8, left as it is"), 1);
  tool.StartCoding();
  EXPECT_EQ(Read(level / "11.txt"), "e: pizza \xF0\x9F\x8D\x95");
  EXPECT_EQ(Read(level / "12.txt"), "e: bom");
  fs::remove_all(data);
}

}  // namespace
