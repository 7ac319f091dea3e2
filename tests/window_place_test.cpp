#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowPlace.h"
#include "support/VirtualDisplay.h"

using platform::WindowPlace;

namespace {

TEST(WindowPlace, OnlyAWholeFileOfItsOwnKindWithValuesInRangeIsRead) {
  const WindowPlace place{-20, 40, 540, 960, true};
  std::string why;
  ASSERT_EQ(WindowPlace::Parse(place.Format(), why), place) << why;
  const std::pair<const char*, const char*> refused[] = {
      {"", "it is not a window place file"},
      {"[window]\nx=1\n", "it is not a window place file"},
      {"pictile-window 2\n0 0 540 960 0\n", "it is not a window place file"},
      {"pictile-window 1\n0 0 540 960\n", "it does not hold five whole numbers"},
      {"pictile-window 1\n0 0 540 960 0 7\n", "it does not hold five whole numbers"},
      {"pictile-window 1\n0 0 5e2 960 0\n", "it does not hold five whole numbers"},
      {"pictile-window 1\n0 0 99999999999 960 0\n", "it does not hold five whole numbers"},
      {"pictile-window 1\n0 0 100 960 0\n", "its values are out of range"},
      {"pictile-window 1\n0 0 540 960 2\n", "its values are out of range"},
      {"pictile-window 1\n0 9000000 540 960 0\n", "its values are out of range"},
  };
  for (const auto& [text, reason] : refused) {
    why.clear();
    EXPECT_FALSE(WindowPlace::Parse(text, why)) << text;
    EXPECT_EQ(why, reason) << text;
  }
}

// Runs the game in a window on the display for a few frames, with the data folder `dir`.
std::pair<int, std::string> RunInAWindow(const std::string& display,
                                         const std::filesystem::path& dir,
                                         const std::string& extra = "") {
  std::ofstream(dir / "run.txt") << "frames 3\nquit\n";
  const std::string command =
      "env DISPLAY=" + display +
      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 " +
      PICTILE_BIN + "/pictile --assets " + PICTILE_ASSETS + " --data-dir " + dir.string() +
      " --script " + (dir / "run.txt").string() + " " + extra + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WindowPlace, TheWindowReopensWhereItWasAndABadFileIsIgnoredWithALine) {
  VirtualDisplay display;
  if (!display.failure.empty()) GTEST_SKIP() << display.failure;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pictile-window-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "window.txt";

  // A place kept from an earlier run is where the window opens, and is kept again at the quit.
  const WindowPlace earlier{30, 40, 400, 720, false};
  std::ofstream(file) << earlier.Format();
  auto [status, output] = RunInAWindow(display.name, dir);
  EXPECT_EQ(status, 0) << output;
  std::string why;
  EXPECT_EQ(WindowPlace::Parse(Read(file), why), earlier) << Read(file);

  // --window opens at its size and leaves the kept place alone.
  std::tie(status, output) = RunInAWindow(display.name, dir, "--window 300x500");
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(WindowPlace::Parse(Read(file), why), earlier);

  // A foreign file is ignored with a line and replaced by a good one.
  std::ofstream(file, std::ios::trunc) << "[window]\nwidth=9\n";
  std::tie(status, output) = RunInAWindow(display.name, dir);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(
      output.find("window place " + file.string() + " ignored: it is not a window place file"),
      std::string::npos)
      << output;
  EXPECT_TRUE(WindowPlace::Parse(Read(file), why)) << Read(file);
  fs::remove_all(dir);
}

// 0 when PollInput, after the window is minimised, returns only once it is restored and the time
// asleep is not played; 1 when the frame loop went on, 2 when the time was played.
int SleepWhileMinimised(const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Video and the GL library stay loaded to the process's end: the X and GL libraries lose track
  // of some of their memory when SDL unloads them, which the leak check would report.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 3;
  SDL_GL_LoadLibrary(nullptr);
  int status = 0;
  {
    platform::SdlPlatform window({PICTILE_ASSETS}, {std::pair{300, 500}, ""});
    window.PollInput();  // what opening the window brought
    auto push = [](Uint8 what) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = what;
      SDL_PushEvent(&e);
    };
    std::atomic<bool> restored = false;
    push(SDL_WINDOWEVENT_MINIMIZED);
    std::thread restorer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      restored = true;
      push(SDL_WINDOWEVENT_RESTORED);
    });
    window.PollInput();
    status = restored ? 0 : 1;
    restorer.join();
    if (status == 0 && window.NextFrame() >= 0.1) status = 2;
  }
  return status;
}

TEST(WindowSleep, AMinimisedWindowWaitsForItsReturnWithoutRunningFrames) {
  VirtualDisplay display;
  if (!display.failure.empty()) GTEST_SKIP() << display.failure;
  // SDL's video, once started, stays bound to its display (see WindowDrawing).
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL's video is bound to another test's display";
  // A process of its own, whose SDL goes with it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(SleepWhileMinimised(display.name));
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the frame loop went on while the window was "
                                       "minimised; 2: the time asleep was played; 3: no video";
}

}  // namespace
