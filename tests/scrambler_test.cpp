/*
 * Checks the scrambling of level word files in place, through StartOperation and through the
 * pictile-scramble command. A test builds a small level tree in a scratch folder, runs StartCoding
 * over it and compares the files' bytes, outcome counts and log lines. Preobras undoes itself, so
 * a second run over the same tree must bring the plain text back. A file that cannot be handled
 * counts as failed and stays as it was while its neighbours are still scrambled. A LogCapture has
 * to exist before the run whose lines it is to hold.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/Utf.h"
#include "content/StartOperation.h"
#include "engine/Log.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Makes the parent folders too, so a test can name a deep path at once. The temporary stream
// closes at the end of the statement, so the bytes are in the file when the call returns.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The expected text comes from the same Preobras the tool uses, so comparisons with it check file
// handling; the transformation itself is checked by the first test.
std::string Scrambled(const std::u16string& plain) {
  return base::ToUtf8(StartOperation::Preobras(plain, StartOperation::kWordFileKey));
}

TEST(Scrambler, PreobrasIsItsOwnInverseAndKeepsLength) {
  const std::u16string plain = u"e: apple\nr: яблоко\ng: Äpfel";
  const std::u16string scrambled = StartOperation::Preobras(plain, StartOperation::kWordFileKey);
  EXPECT_EQ(scrambled.size(), plain.size());
  EXPECT_NE(scrambled, plain);
  EXPECT_EQ(StartOperation::Preobras(scrambled, StartOperation::kWordFileKey), plain);
  // A lone surrogate has no valid UTF-8 form, so a scrambled unit in this range could not be
  // stored in a word file and read back.
  for (char16_t unit : scrambled) EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF);
}

// The files sit on both sides of the limits: 11 and 34 are the first and last numbers taken, 10
// and 35 just miss, and Level_60 is one past the last level, 59.
TEST(Scrambler, ToolScramblesOnlyItsRangesAndTwoRunsGiveThePlainFilesBack) {
  const ScratchFolder data;
  const fs::path level = data / "Resources/Level_3/text";
  Write(level / "11.txt", "  e: apple\nf: pomme\n\n");
  Write(level / "34.txt", "e: last");
  Write(level / "10.txt", "e: outside");
  Write(level / "35.txt", "e: outside");
  Write(data / "Resources/Level_60/text/11.txt", "e: outside");

  engine::LogCapture log;
  std::string error;
  const auto levels = StartOperation::FindLevels(data.Path(), error);
  ASSERT_EQ(levels, data / "Resources") << error;
  StartOperation tool(*levels);
  const StartOperation::Outcome outcome = tool.StartCoding();
  // Only two files in range exist; the numbers without a file are passed over and do not count as
  // failures.
  EXPECT_EQ(outcome.scrambled, 2);
  EXPECT_EQ(outcome.failed, 0);
  // Levels 0 to 59 make 60 lines, though Level_3 is the only one of them in this tree.
  EXPECT_EQ(log.Count("done"), 60);
  EXPECT_EQ(Read(level / "11.txt"), Scrambled(u"e: apple\nf: pomme")) << "trimmed, then scrambled";
  for (const fs::path& untouched :
       {level / "10.txt", level / "35.txt", fs::path(data / "Resources/Level_60/text/11.txt")})
    EXPECT_EQ(Read(untouched), "e: outside") << untouched;

  tool.StartCoding();
  // The second run restores the trimmed text: the two leading spaces and the final line breaks of
  // the original are gone for good.
  EXPECT_EQ(Read(level / "11.txt"), "e: apple\nf: pomme");
  EXPECT_EQ(Read(level / "34.txt"), "e: last");
}

TEST(Scrambler, KeepsEveryCharacterRefusesWhatIsNotUtf8AndDropsAByteOrderMark) {
  const ScratchFolder data;
  const fs::path level = data / "Level_0/text";
  // In UTF-16 this character is the pair D83C DF55, so scrambling unit by unit must not break the
  // pair.
  Write(level / "11.txt", "e: pizza \xF0\x9F\x8D\x95");  // a character outside the 16-bit range
  Write(level / "12.txt",
        "\xEF\xBB\xBF"
        "e: bom");
  // In UTF-8, E9 announces two more bytes, and here the text ends, so a strict conversion has to
  // refuse it. A lenient one would put a substitute in its place and lose the letter.
  Write(level / "13.txt", "e: caf\xE9");  // Latin-1, not UTF-8
  engine::LogCapture log;
  StartOperation tool(data.Path());
  EXPECT_EQ(tool.StartCoding().failed, 1);
  const auto scrambled = base::FromUtf8Strict(Read(level / "11.txt"));
  ASSERT_TRUE(scrambled) << "scrambled text is still valid UTF-8";
  EXPECT_EQ(StartOperation::Preobras(*scrambled, StartOperation::kWordFileKey),
            u"e: pizza \U0001F355");
  EXPECT_EQ(Read(level / "13.txt"), "e: caf\xE9") << "left as it was";
  EXPECT_EQ(log.Count(level.string() + "/13.txt: not UTF-8, left as it is"), 1);
  // The second run gives 11.txt back whole, with its four-byte character, and 12.txt without the
  // three bytes of its mark.
  tool.StartCoding();
  EXPECT_EQ(Read(level / "11.txt"), "e: pizza \xF0\x9F\x8D\x95");
  EXPECT_EQ(Read(level / "12.txt"), "e: bom");
}

// A link that leads out of the folder the tool was given is not followed there; one within it is.
TEST(Scrambler, ALinkLeadingOutOfTheFolderIsRefused) {
  const ScratchFolder data, outside;
  const fs::path text = data / "Level_0/text";
  Write(outside / "12.txt", "e: theirs");
  // The name is not a number in range, so this file is reached through the link 13.txt alone. Were
  // it scrambled twice, it would be plain again.
  Write(text / "inside.txt", "e: ours");
  Write(text / "11.txt", "e: one");
  fs::create_symlink(outside / "12.txt", text / "12.txt");
  // The link climbs to the data folder itself and comes down again, so it is where a link ends
  // that counts, not the dots in it.
  fs::create_symlink("../../Level_0/text/inside.txt", text / "13.txt");
  engine::LogCapture log;
  const StartOperation::Outcome outcome = StartOperation(data.Path()).StartCoding();
  // The two are 11.txt and the target of 13.txt; the one failure is 12.txt.
  EXPECT_EQ(outcome.scrambled, 2);
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_EQ(Read(outside / "12.txt"), "e: theirs");
  EXPECT_EQ(Read(text / "inside.txt"), Scrambled(u"e: ours"));
  EXPECT_EQ(log.Count((text / "12.txt").string() + ": leads to " + (outside / "12.txt") +
                      ", outside " + fs::canonical(data.Path()).string() + ", left as it is"),
            1);
}

// A word file the tool cannot read whole, convert or replace is left exactly as it was, with a
// line naming it and why; nothing else in the level is held back.
TEST(Scrambler, AFileItCannotReadHoldOrReplaceIsLeftAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // makes 12.txt
    std::string why;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); },
       ": is a folder, not a regular file, left as it is"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       ": is a FIFO, not a regular file, left as it is"},
      {"800 MB, past what the conversions hold",
       [](const fs::path& f) {
         Write(f, "e: big\n");
         fs::resize_file(f, 800'000'000);  // sparse: no disk space is used
       },
       ": 800000000 bytes, over the limit of 715827882, left as it is"},
      {"a link to nothing", [](const fs::path& f) { fs::create_symlink("gone.txt", f); },
       ": a link to nothing, left as it is"},
      {"read-only",
       [](const fs::path& f) {
         Write(f, "e: kept");
         fs::permissions(f, fs::perms::owner_read);
       },
       "could not write "},
  };
  for (const Case& c : cases) {
    const ScratchFolder data;
    const fs::path text = data / "Level_0/text";
    Write(text / "11.txt", "e: one");
    c.make(text / "12.txt");
    // lstat looks at the entry itself, which the link to nothing needs: stat would follow it and
    // fail.
    struct stat before;
    ASSERT_EQ(lstat((text / "12.txt").c_str(), &before), 0);
    // Content is read only from a small regular file. Opening the FIFO would block, and the big
    // file would fill 800 MB of memory. The cases left out have an empty string here and skip the
    // comparison below.
    const std::string bytes =
        fs::is_regular_file(text / "12.txt") && before.st_size < 100 ? Read(text / "12.txt") : "";
    engine::LogCapture log;
    const StartOperation::Outcome outcome = StartOperation(data.Path()).StartCoding();
    EXPECT_EQ(outcome.scrambled, 1) << c.name;
    EXPECT_EQ(outcome.failed, 1) << c.name;
    EXPECT_EQ(Read(text / "11.txt"), Scrambled(u"e: one")) << c.name;
    struct stat after;
    ASSERT_EQ(lstat((text / "12.txt").c_str(), &after), 0) << c.name;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
    EXPECT_EQ(after.st_size, before.st_size) << c.name;
    // Writing a new file and renaming it over the old one would change the inode even if mode and
    // size came out equal.
    EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": not replaced";
    if (!bytes.empty()) {
      EXPECT_EQ(Read(text / "12.txt"), bytes) << c.name;
    }
    const std::string file = (text / "12.txt").string();
    // File name and reason are searched for separately, so their order does not matter, but both
    // must be in the same error line.
    bool named = false;
    for (const auto& line : log.Lines())
      named |= line.level == engine::Log::Level::Error &&
               line.text.find(file) != std::string::npos &&
               line.text.find(c.why) != std::string::npos;
    EXPECT_TRUE(named) << c.name << ": no error line naming " << file << " with \"" << c.why
                       << "\"";
  }
}

// Replacing a file by renaming could turn the link into a regular file or give the new file a
// default mode; both are ruled out here.
TEST(Scrambler, ALinkedWordFileIsFollowedAndTheNewFileKeepsTheOldMode) {
  const ScratchFolder data;
  const fs::path text = data / "Level_0/text";
  Write(data / "plain/word.txt", "e: linked");
  fs::create_directories(text);
  fs::create_symlink("../../plain/word.txt", text / "11.txt");
  Write(text / "12.txt", "e: private");
  // This is mode 0640, which differs from the 0644 that a new file gets under the common umask of
  // 022, so a match shows that the mode was carried over.
  fs::permissions(text / "12.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  EXPECT_EQ(StartOperation(data.Path()).StartCoding().scrambled, 2);
  EXPECT_TRUE(fs::is_symlink(text / "11.txt")) << "the link stays a link";
  EXPECT_EQ(Read(data / "plain/word.txt"), Scrambled(u"e: linked"));
  EXPECT_EQ(fs::status(text / "12.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Read(text / "12.txt"), Scrambled(u"e: private"));
}

// The same folder goes through four states: no levels, levels in itself, levels in both places,
// and levels in Resources alone. With both present there is no telling which set is meant, so the
// answer is none, with an error and not a silent choice.
TEST(Scrambler, TakesEitherLayoutButNotBoth) {
  const ScratchFolder data;
  std::string error;
  EXPECT_EQ(StartOperation::FindLevels(data.Path(), error), std::nullopt);
  EXPECT_EQ(error, "no Level_n folders in " + data.Path() + " or in " + (data / "Resources"));
  fs::create_directories(data / "Level_0/text");
  EXPECT_EQ(StartOperation::FindLevels(data.Path(), error), data.Path());
  fs::create_directories(data / "Resources/Level_0/text");
  EXPECT_EQ(StartOperation::FindLevels(data.Path(), error), std::nullopt);
  EXPECT_EQ(error, data.Path() +
                       " holds Level_n folders both itself and in Resources; name one of the two");
  fs::remove_all(data / "Level_0");
  EXPECT_EQ(StartOperation::FindLevels(data.Path(), error), data / "Resources");
}

// The command's exit status: the build stops on a non-zero one.
TEST(Scrambler, CommandExitsNonZeroUnlessEveryFileIsScrambled) {
  struct Case {
    const char* name;
    std::function<void(const ScratchFolder&)> make;
    int status;
    std::string line;
  };
  // Status 0 needs at least one word file and no refusal. One refused file gives 1 even though the
  // other was scrambled, and a folder without word files gives 1 too, so a wrong path does not
  // pass for success.
  const Case cases[] = {
      {"levels in the folder",
       [](const ScratchFolder& d) { Write(d / "Level_0/text/11.txt", "e: a"); }, 0,
       "[info] 1 file scrambled in "},
      {"levels in Resources",
       [](const ScratchFolder& d) { Write(d / "Resources/Level_1/text/30.txt", "e: a"); }, 0,
       "[info] 1 file scrambled in "},
      {"a file refused",
       [](const ScratchFolder& d) {
         Write(d / "Level_0/text/11.txt", "e: a");
         Write(d / "Level_0/text/12.txt", "e: caf\xE9");
       },
       1, "[info] 1 file scrambled in "},
      {"no word files", [](const ScratchFolder& d) { fs::create_directories(d / "Level_0/text"); },
       1, "pictile-scramble: no word files"},
      {"both layouts",
       [](const ScratchFolder& d) {
         Write(d / "Level_0/text/11.txt", "e: a");
         Write(d / "Resources/Level_0/text/11.txt", "e: a");
       },
       1, "both itself and in Resources"},
  };
  for (const Case& c : cases) {
    const ScratchFolder data;
    c.make(data);
    // The path goes into the command unquoted, so the scratch folder's name must hold no spaces.
    const auto [status, output] =
        RunCommand(std::string(PICTILE_BIN) + "/pictile-scramble " + data.Path());
    EXPECT_EQ(status, c.status) << c.name << "\n" << output;
    EXPECT_NE(output.find(c.line), std::string::npos) << c.name << "\n" << output;
  }
}

}  // namespace
