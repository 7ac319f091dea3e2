#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/VirtualDisplay.h"

namespace {

// Runs the game in a window (no --headless) through the script, for one frame unless it says
// otherwise, in the given environment (the words of env(1)); its status and output.
std::pair<int, std::string> RunInAWindow(const std::string& environment,
                                         const std::string& script = "frames 1\nquit\n") {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pictile-display-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "run.txt") << script;
  auto result = RunCommand("env " + environment + " timeout 60 " + PICTILE_BIN +
                           "/pictile --assets " + PICTILE_ASSETS + " --data-dir " + dir.string() +
                           " --script " + (dir / "run.txt").string());
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return result;
}

TEST(Display, AWindowWithNoDisplayIsAnErrorThatNamesTheWaysOut) {
  const auto [status, output] = RunInAWindow("-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find("no display"), std::string::npos) << output;
  EXPECT_NE(output.find("xvfb-run"), std::string::npos) << output;
  EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

TEST(Display, TheOffscreenDriverRunsWhenAskedFor) {
  // The offscreen driver loads and unloads the system's EGL, which loses memory of its own.
  const auto [status, output] = RunInAWindow(
      "-u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
      "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(status, 0) << output;
}

TEST(Display, TheGameInAWindowStartsAndQuitsWithOneLineAboutMissingSound) {
  // The language screen's first frame also paints its three photos, decoded side by side.
  VirtualDisplay display;
  if (!display.failure.empty()) GTEST_SKIP() << display.failure;
  // The X and GL libraries that SDL unloads at the end lose memory of their own.
  const auto [status, output] =
      RunInAWindow("DISPLAY=" + display.name + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
  EXPECT_EQ(output.find("cannot load picture"), std::string::npos) << output;
  size_t lines = 0;
  for (size_t at = output.find("no sound"); at != std::string::npos;
       at = output.find("no sound", at + 1))
    ++lines;
  EXPECT_LE(lines, 1u) << output;
}

TEST(Display, ATapSoundsThroughTheMixerLoadedOnceTheFirstFrameIsUp) {
  VirtualDisplay display;
  if (!display.failure.empty()) GTEST_SKIP() << display.failure;
  const auto [status, output] =
      RunInAWindow("DISPLAY=" + display.name +
                       " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
                   "frames 1\ntap-text English\nframes 2\nsounds\nquit\n");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("sounds/click"), std::string::npos) << output;
  EXPECT_EQ(output.find("no sound"), std::string::npos) << output;
  EXPECT_EQ(output.find("cannot load sound"), std::string::npos) << output;
}

}  // namespace
