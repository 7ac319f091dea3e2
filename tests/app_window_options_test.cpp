/*
 * Feeds command lines to the option parser and checks the window size rules, then compares the
 * version printed by the built binary with the constant in the settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Settings.h"
#include "app/Options.h"
#include "support/RunCommand.h"

namespace {

std::optional<Options> Parse(std::vector<std::string> words, std::string& error) {
  words.insert(words.begin(), "pictile");
  std::vector<char*> argv;
  // Pointers are taken after the insertion, which may move the strings, and stay good during
  // parsing because the vector is this function's own copy.
  for (std::string& word : words) argv.push_back(word.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(WindowOptions, WindowTakesASizeInRangeAndNeedsAWindow) {
  std::string error;
  const auto ok = Parse({"--window", "540x960"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->window, (std::pair{540, 960}));
  // 269 and 16385 lie one past the limits; the others break the form.
  for (const char* bad : {"540", "540x", "x960", "540x960x2", "269x480", "540x16385", "-540x960",
                          "540X960", " 540x960"}) {
    // Cleared so that the message of the previous case cannot pass for this one.
    error.clear();
    EXPECT_FALSE(Parse({"--window", bad}, error)) << bad;
    EXPECT_EQ(error, std::string("--window takes a size such as 540x960, from 270x480 to "
                                 "16384x16384, not \"") +
                         bad + "\"");
  }
  EXPECT_FALSE(Parse({"--window", "540x960", "--headless"}, error));
  EXPECT_EQ(error, "--window needs a window: it does not go with --headless");
}

TEST(WindowOptions, VersionPrintsTheProjectsVersion) {
  std::string error;
  ASSERT_TRUE(Parse({"--version"}, error)->version);
  const auto [status, line] = RunCommand(PICTILE_BIN "/pictile --version");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(line, std::string("pictile ") + settings::kVersion + "\n");
  EXPECT_NE(std::string(settings::kVersion), "");
}

}  // namespace
