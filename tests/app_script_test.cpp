#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Script.h"
#include "engine/FolderLock.h"
#include "support/ScratchFolder.h"

namespace {

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 2\njump\n", "script line 2: jump: unknown command \"jump\""},
      {"wait soon", "script line 1: wait soon: wait needs seconds from 0 to 3600, such as 0.5"},
      {"wait inf", "script line 1: wait inf: wait needs seconds from 0 to 3600, such as 0.5"},
      {"wait nan", "script line 1: wait nan: wait needs seconds from 0 to 3600, such as 0.5"},
      {"frames 1.5", "script line 1: frames 1.5: frames needs a whole number from 0 to 1000000"},
      {"frames 1e18", "script line 1: frames 1e18: frames needs a whole number from 0 to 1000000"},
      {"# note\n\ntap", "script line 3: tap: tap needs an object path"},
      {"screenshot out.jpg", "script line 1: screenshot out.jpg: screenshot needs a FILE.png"},
      {"quit now", "script line 1: quit now: quit takes nothing"},
  };
  for (auto [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(text, error)) << text;
    EXPECT_EQ(error, message);
  }
  std::string error;
  const auto ok = ParseScript("frames 3\r\ntap-text AP\nwait 0.25\nback\ndump\nquit\n", error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->size(), 6u);
  EXPECT_EQ((*ok)[1].argument, "AP");
}

TEST(FrameStats, PercentilesByNearestRank) {
  FrameStats stats;
  for (int i = 1; i <= 100; ++i) stats.Add(i / 1000.0);
  EXPECT_DOUBLE_EQ(stats.PercentileMs(50), 50);
  EXPECT_DOUBLE_EQ(stats.PercentileMs(99), 99);
  EXPECT_DOUBLE_EQ(stats.PercentileMs(100), 100);
  EXPECT_EQ(FrameStats().PercentileMs(50), 0);
}

// Runs the game binary headless on a script; its exit status and what it printed.
std::pair<int, std::string> RunGame(const std::string& script, const std::string& extra = "") {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pictile-script-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "run.txt") << script;
  const std::string command = std::string(PICTILE_BIN) + "/pictile --headless --seed 3 --assets " +
                              PICTILE_ASSETS + " --data-dir " + dir.string() + " --script " +
                              (dir / "run.txt").string() + " " + extra + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Script, TheGameRunsAScriptAndTellsWhichLineFailed) {
  auto [status, output] = RunGame("frames 2\ntap Canvas/Tray/Tile\ndump\n", "--frame-stats");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("fildWords \""), std::string::npos) << output;
  EXPECT_NE(output.find("frames 3, cpu ms p50"), std::string::npos) << output;

  std::tie(status, output) = RunGame("frames 1\ntap Canvas/Nowhere\n");
  EXPECT_EQ(status, 1);
  EXPECT_NE(output.find("script line 2: tap Canvas/Nowhere: no active object with a button"),
            std::string::npos)
      << output;
}

TEST(Game, OneCopyAtATimeHoldsTheDataFolder) {
  namespace fs = std::filesystem;
  ScratchFolder data;
  engine::FolderLock other;
  std::string error;
  ASSERT_EQ(engine::FolderLock::Take(data.Path(), other, error),
            engine::FolderLock::Outcome::Taken);
  auto [status, output] = RunGame("quit\n", "--data-dir " + data.Path());
  EXPECT_EQ(status, kExitAlreadyRunning) << output;
  EXPECT_NE(output.find("another copy of the game is running with the data folder " + data.Path()),
            std::string::npos)
      << output;
  EXPECT_FALSE(fs::exists(data / "save.atgame")) << "the second copy wrote nothing";
  EXPECT_NE(std::string(kUsage).find("Exit status 3: another copy of the game is running"),
            std::string::npos);

  // The holder removes what writers cut off left, and nothing else.
  other = engine::FolderLock();
  std::ofstream(data / "save.atgame.tmp-Ab12Cd") << "part";
  std::ofstream(data / "notes.tmp-Ab12Cd") << "kept";
  std::tie(status, output) = RunGame("quit\n", "--data-dir " + data.Path());
  EXPECT_EQ(status, 0) << output;
  EXPECT_FALSE(fs::exists(data / "save.atgame.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(data / "notes.tmp-Ab12Cd"));
}

}  // namespace
