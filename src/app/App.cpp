#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include "Settings.h"
#include "ads/package/HouseAds.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ShippedAssets.h"
#include "app/TimeMarks.h"
#include "content/InstalledLevels.h"
#include "content/LevelsLayout.h"
#include "content/WordListFingerprints.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Files.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"

namespace {

// Far longer than any script a test or a bug report needs.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

}  // namespace

int RunApp(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "pictile: %s\n%s", error.c_str(), kUsage);
    return 2;
  }

  // The game's own assets; an author's folder given with --assets comes before them.
  const std::string shipped = ShippedAssets(platform::ExecutableFolder());
  // An author's folder may hold its levels itself or, as the authoring tree does, in Resources.
  const LevelsLayout layout =
      options->assets.empty() ? LevelsLayout::None : FindLevelsLayout(options->assets);
  const std::string overlay =
      options->assets + (layout == LevelsLayout::InResources ? "/Resources" : "");
  std::vector<std::string> roots{shipped};
  if (!overlay.empty()) roots.insert(roots.begin(), overlay);
  platform::AssetFolders assets(std::move(roots));
  const int levels = InstalledLevels(assets.Index());
  const std::string data =
      !options->dataDir.empty() ? options->dataDir : platform::SdlPlatform::PrefPath();
  engine::DataFolder::Set(data);

  if (options->help) {
    const std::string where =
        "in " + shipped + (options->assets.empty() ? "" : " with " + overlay + " over it");
    const std::string installed = !assets.Problem().empty() ? "none (" + assets.Problem() + ")"
                                  : levels == 0             ? "none " + where
                                                            : "0 to " + std::to_string(levels - 1) +
                                                      " (Level_0 to Level_" +
                                                      std::to_string(levels - 1) + ") " + where;
    std::fputs(HelpText(SavesXMLLogic::path(), installed).c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("pictile %s\n", settings::kVersion);
    return 0;
  }

  std::vector<ScriptCommand> script;
  if (!options->script.empty()) {
    // Only a regular file: a folder would run nothing, and a FIFO would wait for good.
    const engine::FileSystem::Read read =
        engine::FileSystem::ReadRegularFile(options->script, kMaxScriptBytes);
    if (read.status != engine::FileSystem::Read::Status::Read) {
      std::fprintf(stderr, "pictile: cannot read the script %s: %s\n", options->script.c_str(),
                   read.status == engine::FileSystem::Read::Status::Missing
                       ? "there is no such file"
                       : read.error.c_str());
      return 2;
    }
    auto parsed = ParseScript(read.bytes, error);
    if (!parsed) {
      std::fprintf(stderr, "pictile: %s\n", error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }

  std::error_code io;
  if (!std::filesystem::is_regular_file(shipped + "/manifest.txt", io)) {
    std::fprintf(stderr, "pictile: no assets in %s (manifest.txt is missing)\n", shipped.c_str());
    return 2;
  }
  if (!options->assets.empty() && !std::filesystem::is_directory(options->assets, io)) {
    std::fprintf(stderr, "pictile: --assets %s is not a folder\n", options->assets.c_str());
    return 2;
  }
  if (layout == LevelsLayout::Both) {
    std::fprintf(
        stderr,
        "pictile: --assets %s holds Level_n folders both itself and in Resources; name one "
        "of the two\n",
        options->assets.c_str());
    return 2;
  }
  if (!assets.Problem().empty()) {
    std::fprintf(stderr, "pictile: %s\n", assets.Problem().c_str());
    return 2;
  }
  std::optional<int> level;
  if (options->level && !(level = ParseLevel(*options->level, levels, error))) {
    std::fprintf(stderr, "pictile: %s\n", error.c_str());
    return 2;
  }
  std::error_code made;
  std::filesystem::create_directories(data, made);
  if (!std::filesystem::is_directory(data, io)) {
    const bool taken = std::filesystem::exists(data, io);
    std::fprintf(stderr, "pictile: cannot use %s as the data folder: %s\n", data.c_str(),
                 taken ? "it is not a folder" : made.message().c_str());
    return 2;
  }
  // One game at a time a data folder: the holder alone writes there.
  engine::FolderLock dataLock;
  switch (engine::FolderLock::Take(engine::DataFolder::Path(), dataLock, error)) {
    case engine::FolderLock::Outcome::Taken:
      SavesXMLLogic::RemoveStaleTemporaries();
      break;
    case engine::FolderLock::Outcome::Held:
      std::fprintf(stderr, "pictile: another copy of the game is running with the data folder %s\n",
                   engine::DataFolder::Path().c_str());
      return kExitAlreadyRunning;
    case engine::FolderLock::Outcome::Failed:
      engine::Log::Error(error + "; the game runs without the data folder's lock");
      break;
  }

  std::unique_ptr<engine::Platform> backend;
  try {
    if (options->headless)
      backend = std::make_unique<platform::HeadlessPlatform>(std::move(assets));
    else
      backend = std::make_unique<platform::SdlPlatform>(
          std::move(assets),
          platform::WindowOptions{options->window,
                                  (std::filesystem::path(data) / "window.txt").string()});
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "pictile: %s (try --headless)\n", e.what());
    return 1;
  }

  if (level) Translation::LevelIndex = *level;
  if (options->language) Translation::languageindex = *options->language;
  // The house ads; headless, their thread keeps to the frame loop's virtual time.
  ads::HouseAdsSettings adSettings;
  adSettings.virtualTime = options->headless;
  ads::HouseAds houseAds(adSettings);
  ads::AdPackage::SetCurrent(&houseAds);
  engine::Engine engine(*backend, options->seed ? *options->seed : std::random_device{}());
  if (options->headless) engine.SetPostBarrier([&houseAds](double now) { houseAds.Settle(now); });
  RegisterScenes(engine);
  // Before any screen reads the progress: a level whose words changed starts again.
  wordlists::RestartChangedLevels(engine.GetAssets(), levels);
  // A plain launch opens the language screen; --level opens that level's play screen directly
  // and --language alone the start screen in that language, both against the saved progress.
  engine.LoadScene(options->level ? kPlayScene : options->language ? kStartScene : kLanguageScene);

  FrameStats stats;
  const TimeMarks marks;
  auto runFrame = [&] {
    const engine::InputEvents input = backend->PollInput();
    const double dt = backend->NextFrame();
    const FrameStats::Instant start = FrameStats::Now();
    const bool keep = engine.Frame(dt, input);
    stats.Add(start, FrameStats::Now());
    if (stats.Count() == 1) marks.Mark("first-frame");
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
  marks.Mark("quit");
  if (options->frameStats) std::printf("%s\n", stats.Summary(backend->FramesPainted()).c_str());
  ads::AdPackage::SetCurrent(nullptr);
  return status;
}
