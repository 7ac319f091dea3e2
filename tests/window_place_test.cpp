#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowPlace.h"
#include "support/RunCommand.h"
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
      " --script " + (dir / "run.txt").string() + " " + extra;
  return RunCommand(command);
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

  // A FIFO in its place holds nothing up, and is left as it is.
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  std::tie(status, output) = RunInAWindow(display.name, dir);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(
      output.find("window place " + file.string() + " ignored: is a FIFO, not a regular file"),
      std::string::npos)
      << output;
  EXPECT_TRUE(fs::is_fifo(file));
  fs::remove_all(dir);
}

TEST(WindowPlace, UnderAWindowManagerTheWindowReopensWhereItWasLaunchAfterLaunch) {
  VirtualDisplay display;
  if (!display.failure.empty()) GTEST_SKIP() << display.failure;
  if (auto why = display.StartWindowManager()) GTEST_SKIP() << *why;
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("pictile-window-managed-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "window.txt";
  // The window manager frames the window; its frame opens where the window was.
  const WindowPlace earlier{100, 80, 400, 700, false};
  std::ofstream(file) << earlier.Format();
  for (int launch = 1; launch <= 5; ++launch) {
    auto [status, output] = RunInAWindow(display.name, dir);
    EXPECT_EQ(status, 0) << output;
    std::string why;
    EXPECT_EQ(WindowPlace::Parse(Read(file), why), earlier)
        << "launch " << launch << ": " << Read(file);
  }
  fs::remove_all(dir);
}

// Runs `check` with a window on the display in a process of its own, whose SDL goes with it;
// the status `check` returns, or -1 when the process did not end by itself.
int InAProcessWithAWindow(const std::string& display, const std::function<int()>& check) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Video and the GL library stay loaded to the process's end: the X and GL libraries lose
    // track of some of their memory when SDL unloads them, which the leak check would report.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _exit(99);
    SDL_GL_LoadLibrary(nullptr);
    _exit(check());
  }
  int status = -1;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void Push(const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
}

SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// A window place file of the test's own, holding `place`.
std::filesystem::path PlaceFile(const std::string& name, const WindowPlace& place) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("pictile-" + name + "-" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << place.Format();
  return file;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A display of the test's own, and SDL's video not yet bound to another one (see WindowDrawing):
// a window in a child process then works.
#define SKIP_WITHOUT_A_DISPLAY_OF_OUR_OWN(display)               \
  if (!display.failure.empty()) GTEST_SKIP() << display.failure; \
  if (SDL_WasInit(SDL_INIT_VIDEO))                               \
  GTEST_SKIP() << "SDL's video is bound to another "             \
                  "test's display"

TEST(WindowSleep, AMinimisedWindowWaitsForItsReturnWithoutRunningFrames) {
  VirtualDisplay display;
  SKIP_WITHOUT_A_DISPLAY_OF_OUR_OWN(display);
  const int status = InAProcessWithAWindow(display.name, [] {
    platform::SdlPlatform window({PICTILE_ASSETS}, {std::pair{300, 500}, ""});
    window.PollInput();  // what opening the window brought
    std::atomic<bool> restored = false;
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // One frame more, told that the window went out of sight, to write what is unsaved.
    if (!window.PollInput().hidden) return 3;
    std::thread restorer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      restored = true;
      Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    });
    window.PollInput();
    const bool waited = restored;
    restorer.join();
    if (!waited) return 1;
    return window.NextFrame() < 0.1 ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: the frame loop went on while the window was minimised; 2: the "
                          "time asleep was played; 3: the game was not told it went out of sight";
}

TEST(WindowPlace, FullScreenAndBackKeepsThePlaceTheWindowHadBefore) {
  VirtualDisplay display;
  SKIP_WITHOUT_A_DISPLAY_OF_OUR_OWN(display);
  const WindowPlace earlier{10, 20, 400, 700, false};
  const std::filesystem::path file = PlaceFile("window-full", earlier);
  const int status = InAProcessWithAWindow(display.name, [&] {
    platform::SdlPlatform window({PICTILE_ASSETS}, {std::nullopt, file.string()});
    for (const SDL_Event& key : {KeyDown(SDLK_F11), KeyDown(SDLK_RETURN, KMOD_LALT)}) {
      Push(key);
      const engine::InputEvents input = window.PollInput();
      if (!input.keys.empty()) return 1;  // the switch is the window's, not the game's
      SDL_Delay(200);
      window.PollInput();
    }
    return 0;
  });
  EXPECT_EQ(status, 0) << "Alt+Enter reached the game as Enter";
  std::string why;
  EXPECT_EQ(WindowPlace::Parse(Read(file), why), earlier) << Read(file);
  std::filesystem::remove(file);
}

TEST(WindowPlace, UnderAWindowManagerAWindowOpenedFullScreenGoesBackWhereItWas) {
  VirtualDisplay display;
  SKIP_WITHOUT_A_DISPLAY_OF_OUR_OWN(display);
  if (auto why = display.StartWindowManager()) GTEST_SKIP() << *why;
  const std::filesystem::path file = PlaceFile("window-managed-full", {100, 80, 400, 700, true});
  const int status = InAProcessWithAWindow(display.name, [&] {
    platform::SdlPlatform window({PICTILE_ASSETS}, {std::nullopt, file.string()});
    for (int i = 0; i < 5; ++i) {
      window.PollInput();
      SDL_Delay(60);
    }
    Push(KeyDown(SDLK_F11));
    for (int i = 0; i < 10; ++i) {
      window.PollInput();
      SDL_Delay(60);
    }
    return 0;
  });
  EXPECT_EQ(status, 0);
  std::string why;
  EXPECT_EQ(WindowPlace::Parse(Read(file), why), (WindowPlace{100, 80, 400, 700, false}))
      << Read(file);
  std::filesystem::remove(file);
}

TEST(WindowPlace, FullScreenWithoutAWindowManagerCoversTheScreenAndGoesBack) {
  VirtualDisplay display;
  SKIP_WITHOUT_A_DISPLAY_OF_OUR_OWN(display);
  const WindowPlace earlier{10, 20, 400, 700, true};
  const std::filesystem::path file = PlaceFile("window-bare", earlier);
  using Geometry = VirtualDisplay::Geometry;
  const Geometry screen{0, 0, VirtualDisplay::kWidth, VirtualDisplay::kHeight};
  const Geometry windowed{earlier.x, earlier.y, earlier.w, earlier.h};
  const int status = InAProcessWithAWindow(display.name, [&] {
    platform::SdlPlatform window({PICTILE_ASSETS}, {std::nullopt, file.string()});
    const auto after = [&](bool pressF11) {
      if (pressF11) Push(KeyDown(SDLK_F11));
      window.PollInput();
      SDL_Delay(200);
      window.PollInput();
      return display.WindowGeometry("Pictile");
    };
    if (after(false) != screen) return 1;
    if (after(true) != windowed) return 2;
    if (after(true) != screen) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: opened full screen, the window did not cover the screen; 2: back "
                          "from full screen, it was not where it had been; 3: full screen again, "
                          "it did not cover the screen";
  std::filesystem::remove(file);
}

}  // namespace
