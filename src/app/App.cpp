#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "Settings.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ShippedAssets.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Files.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "state/Translation.h"

int RunApp(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "pictile: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::printf("pictile %s\n", settings::kVersion);
    return 0;
  }

  std::vector<ScriptCommand> script;
  if (!options->script.empty()) {
    std::ifstream in(options->script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "pictile: cannot read the script %s\n", options->script.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ParseScript(text.str(), error);
    if (!parsed) {
      std::fprintf(stderr, "pictile: %s\n", error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }

  // The game's own assets; an author's folder given with --assets comes before them.
  const std::string shipped = ShippedAssets(platform::ExecutableFolder());
  if (!std::filesystem::is_regular_file(shipped + "/manifest.txt")) {
    std::fprintf(stderr, "pictile: no assets in %s (manifest.txt is missing)\n", shipped.c_str());
    return 2;
  }
  if (!options->assets.empty() && !std::filesystem::is_directory(options->assets)) {
    std::fprintf(stderr, "pictile: --assets %s is not a folder\n", options->assets.c_str());
    return 2;
  }
  std::vector<std::string> assets{shipped};
  if (!options->assets.empty()) assets.insert(assets.begin(), options->assets);
  std::string data =
      !options->dataDir.empty() ? options->dataDir : platform::SdlPlatform::PrefPath();
  std::error_code ignored;
  std::filesystem::create_directories(data, ignored);
  engine::DataFolder::Set(data);

  std::unique_ptr<engine::Platform> backend;
  try {
    if (options->headless)
      backend = std::make_unique<platform::HeadlessPlatform>(assets);
    else
      backend = std::make_unique<platform::SdlPlatform>(
          assets, platform::WindowOptions{options->window,
                                          (std::filesystem::path(data) / "window.txt").string()});
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "pictile: %s (try --headless)\n", e.what());
    return 1;
  }

  if (options->level) Translation::LevelIndex = *options->level;
  if (options->language) Translation::languageindex = *options->language;
  engine::Engine engine(*backend, options->seed ? *options->seed : std::random_device{}());
  RegisterScenes(engine);
  engine.LoadScene(kPlayScene);

  FrameStats stats;
  auto runFrame = [&] {
    const engine::InputEvents input = backend->PollInput();
    const double dt = backend->NextFrame();
    const auto start = std::chrono::steady_clock::now();
    const bool keep = engine.Frame(dt, input);
    stats.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return keep;
  };

  int status = 0;
  if (!options->script.empty()) {
    status = RunScript(script, engine, runFrame);
  } else if (options->headless) {
    std::fputs("pictile: --headless without --script has nothing to do\n", stderr);
    status = 2;
  } else {
    while (runFrame()) {
    }
  }
  if (options->frameStats) std::printf("%s\n", stats.Summary().c_str());
  return status;
}
