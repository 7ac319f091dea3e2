/*
 * Tests the command line at two depths. The first tests call the option and level parsers in
 * process and compare the exact error text. The later ones run the built game through a shell
 * command and check its exit status and what it prints. Those runs prepare their scripts,
 * manifests and level folders in scratch folders first, and take the highest level number from the
 * installed assets, so adding levels does not break the expected messages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "base/Utf.h"
#include "content/InstalledLevels.h"
#include "content/StartOperation.h"
#include "platform/files/AssetFolders.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"

namespace {

// Builds an argv as main would get it, with the program name in front. The name goes in before the
// pointers are taken, since inserting moves the strings they point into. The arguments are taken
// by value, so the caller's list stays as it was and the characters are writable.
std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "pictile");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, BadFlagsAreRefusedWithTheRange) {
  // Each case pairs the arguments with the whole message expected. 18446744073709551615 is the
  // largest unsigned 64-bit number, so the seed ending in 616 is the first one too large;
  // 99999999999 does not fit a 32-bit int either.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "18446744073709551616"},
       "--seed takes a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
      {{"--seed", "1.5"},
       "--seed takes a whole number from 0 to 18446744073709551615, not \"1.5\""},
      {{"--language", "7"}, "--language takes a whole number from 0 to 6, not \"7\""},
      {{"--language", "-1"}, "--language takes a whole number from 0 to 6, not \"-1\""},
      {{"--language", "99999999999"},
       "--language takes a whole number from 0 to 6, not \"99999999999\""},
      {{"--language", "en"}, "--language takes a whole number from 0 to 6, not \"en\""},
      {{"--level"}, "--level needs a value"},
      {{"--seed"}, "--seed needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a folder, not an empty text"},
      {{"--headless", "--levels", "3"}, "unknown option --levels"},
      {{"-x"}, "unknown option -x"},
      {{"level", "3"}, "unknown option level"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(Parse(args, error)) << args[0];
    EXPECT_EQ(error, message);
  }
}

TEST(Options, GoodFlagsAreKept) {
  std::string error;
  const auto options = Parse({"--headless", "--seed", "18446744073709551615", "--level", "12",
                              "--language", "6", "--script", "s.txt", "--data-dir", "d"},
                             error);
  // Stops here on a refusal, because the lines below dereference the result.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->seed, 18446744073709551615u);
  // The level is still text at this point: its range depends on how many levels are installed,
  // which ParseLevel is told separately.
  EXPECT_EQ(options->level, "12");
  EXPECT_EQ(options->language, 6);
  EXPECT_EQ(options->script, "s.txt");
  EXPECT_EQ(options->dataDir, "d");
}

TEST(Options, ALevelIsOneOfTheInstalledOnes) {
  // Checked against 30 levels, numbered from 0, so 29 is the last one accepted and 30 the first
  // refused.
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"0", 0},
      {"29", 29},
      {"30", std::nullopt},
      {"-1", std::nullopt},
      {"99999999999", std::nullopt},
      {"3x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, level] : cases) {
    std::string error;
    EXPECT_EQ(ParseLevel(text, 30, error), level) << text;
    if (!level) {
      EXPECT_EQ(error, "--level takes a whole number from 0 to 29, not \"" + text + "\"");
    }
  }
  std::string error;
  // With no levels there is no range to name, so even 0 is refused, with a message of its own.
  EXPECT_EQ(ParseLevel("0", 0, error), std::nullopt);
  EXPECT_EQ(error, "--level 0: no levels are installed");
}

// The game refuses, before it opens anything, what it cannot run, with a line saying why and a
// non-zero exit.
TEST(Options, TheGameRefusesWhatItCannotRun) {
  const ScratchFolder scratch;
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // the game is started.
  std::ofstream(scratch / "empty.txt") << "";
  std::ofstream(scratch / "plain") << "a file";
  std::filesystem::create_directories(scratch / "bad-assets");
  std::ofstream(scratch / "bad-assets/manifest.txt") << "Level_0/text/11.txt\n../../etc/passwd\n";
  std::filesystem::create_directories(scratch / "empty-assets");
  std::ofstream(scratch / "empty-assets/manifest.txt") << "\n";
  std::filesystem::create_directories(scratch / "folder-assets/manifest.txt");
  // Opening a FIFO for reading blocks until something writes to it, so the game must look at the
  // file's type before it opens it.
  ASSERT_EQ(mkfifo((scratch / "fifo.txt").c_str(), 0600), 0);
  const std::string last =
      std::to_string(InstalledLevels(platform::AssetFolders({PICTILE_ASSETS}).Index()) - 1);
  const std::string range = "pictile: --level takes a whole number from 0 to " + last + ", not ";
  const std::string game =
      std::string(PICTILE_BIN) + "/pictile --headless --data-dir " + (scratch / "data") + " ";
  // An empty but readable script, so that in the cases using it the other option is the only
  // reason to refuse.
  const std::string script = " --script " + (scratch / "empty.txt");
  const std::pair<std::string, std::string> cases[] = {
      {"--level -1" + script, range + "\"-1\""},
      {"--level " + std::to_string(std::stoi(last) + 1) + script,
       range + "\"" + std::to_string(std::stoi(last) + 1) + "\""},
      {"--level 99999999999" + script, range + "\"99999999999\""},
      {"--script " + scratch.Path(),
       "pictile: cannot read the script " + scratch.Path() + ": is a folder, not a regular file"},
      {"--script " + (scratch / "fifo.txt"), "pictile: cannot read the script " +
                                                 (scratch / "fifo.txt") +
                                                 ": is a FIFO, not a regular file"},
      {"--script " + (scratch / "missing.txt"),
       "pictile: cannot read the script " + (scratch / "missing.txt") + ": there is no such file"},
      {"--data-dir " + (scratch / "plain") + script,
       "pictile: cannot use " + (scratch / "plain") + " as the data folder: it is not a folder"},
      {"--data-dir /proc/nope" + script,
       "pictile: cannot use /proc/nope as the data folder: No such file or directory"},
      {"--assets " + (scratch / "bad-assets") + script,
       "pictile: " + (scratch / "bad-assets/manifest.txt") + ": line 2 is not an asset path"},
      {"--assets " + (scratch / "empty-assets") + script,
       "pictile: " + (scratch / "empty-assets/manifest.txt") + ": names no files"},
      {"--assets " + (scratch / "folder-assets") + script,
       "pictile: " + (scratch / "folder-assets/manifest.txt") +
           ": is a folder, not a regular file"},
  };
  for (const auto& [args, line] : cases) {
    // A game that hangs is ended after 60 seconds, and timeout's own exit status then fails the
    // check for 2.
    const auto [status, output] = RunCommand("timeout 60 " + game + args);
    EXPECT_EQ(status, 2) << args << "\n" << output;
    // Only the first line is compared; output without a line break is compared whole.
    EXPECT_EQ(output.substr(0, output.find('\n')), line) << args;
  }
  // The highest level is accepted with the same empty script, which pins the upper end of the
  // range from the inside.
  const auto [status, output] = RunCommand(game + "--level " + last + script);
  EXPECT_EQ(status, 0) << output;
}

// An author's folder may keep its levels itself or in Resources, as pictile-scramble takes it.
TEST(Options, AssetsTakeEitherLayoutButNotBoth) {
  // The word file is written scrambled with the word file key, the form in which the game reads
  // it.
  const std::string scrambled =
      base::ToUtf8(StartOperation::Preobras(u"e: qqxx", StartOperation::kWordFileKey));
  for (const std::string inside : {"", "/Resources"}) {
    // A new folder for each layout, so the two never meet and no saved data passes from one run to
    // the next.
    const ScratchFolder author;
    std::filesystem::create_directories(author.Path() + inside + "/Level_0/text");
    std::ofstream(author.Path() + inside + "/Level_0/text/11.txt") << scrambled;
    std::ofstream(author / "dump.txt") << "frames 2\ndump\n";
    const auto [status, output] = RunCommand(
        std::string(PICTILE_BIN) + "/pictile --headless --language 0 --level 0 --assets " +
        author.Path() + " --data-dir " + (author / "data") + " --script " + (author / "dump.txt"));
    EXPECT_EQ(status, 0) << inside << "\n" << output;
    // The dump must show the first two letters of qqxx, in capitals and quotes, which ties the
    // text on screen to the author's word file.
    EXPECT_NE(output.find("\"QQ\""), std::string::npos) << inside << "\n" << output;
  }
  const ScratchFolder both;
  // Empty folders are enough here: the refusal rests on both layouts being there, not on what they
  // hold.
  std::filesystem::create_directories(both / "Level_0/text");
  std::filesystem::create_directories(both / "Resources/Level_0/text");
  std::ofstream(both / "none.txt") << "";
  const auto [status, output] =
      RunCommand(std::string(PICTILE_BIN) + "/pictile --headless --assets " + both.Path() +
                 " --script " + (both / "none.txt"));
  EXPECT_EQ(status, 2);
  // Compares the entire output, so nothing else may be printed beside the refusal.
  EXPECT_EQ(output,
            "pictile: --assets " + both.Path() +
                " holds Level_n folders both itself and in Resources; name one of the two\n");
}

TEST(Options, HelpSaysWhereTheSaveFileLivesAndWhichLevelsExist) {
  const ScratchFolder scratch;
  // Help is asked for together with the folder options, because the save file and asset folders it
  // prints follow from them.
  const auto [status, output] =
      RunCommand(std::string(PICTILE_BIN) + "/pictile --help --data-dir " + scratch.Path() +
                 " --assets " + scratch.Path());
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("--assets DIR      lay DIR over the shipped assets"), std::string::npos)
      << output;
  EXPECT_NE(output.find("The save file: " + (scratch / "save.atgame") + "\n"), std::string::npos)
      << output;
  // The scratch folder laid over the assets holds no levels, so the count is that of the shipped
  // assets alone.
  const std::string last =
      std::to_string(InstalledLevels(platform::AssetFolders({PICTILE_ASSETS}).Index()) - 1);
  EXPECT_NE(output.find("The levels: 0 to " + last + " (Level_0 to Level_" + last + ") in "),
            std::string::npos)
      << output;
  EXPECT_NE(output.find(" with " + scratch.Path() + " over it\n"), std::string::npos) << output;
}

}  // namespace
