#include "app/App.h"

#include <array>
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
#include "platform/Host.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/ExecutableFolder.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"

namespace {

// Far longer than any script a test or a bug report needs.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

// A run that ends before its first frame.
class EndedRun : public platform::host::Run {
 public:
  explicit EndedRun(int status) : m_status(status) {}
  bool Frame() override { return false; }
  int End() override { return m_status; }

 private:
  int m_status;
};

// One run of the game: the back end, the house ads, the engine and the script, if any. A frame
// is one call, which the desktop's loop and a browser's animation frames make alike.
class Session : public platform::host::Run {
 public:
  Session(const Options& options, engine::FolderLock dataLock,
          std::unique_ptr<engine::Platform> backend, std::vector<ScriptCommand> script)
      : m_options(options), m_dataLock(std::move(dataLock)), m_backend(std::move(backend)) {
    // The house ads; headless, their tasks keep to the frame loop's virtual time, and where the
    // game has no threads they run on the frame loop.
    ads::HouseAdsSettings adSettings;
    adSettings.virtualTime = options.headless;
    adSettings.ownThread = platform::host::HasThreads();
    // The player's language stands for the device's: a phone set to it would tell the package so.
    adSettings.language = [] {
      constexpr std::array<const char*, Translation::kLanguages> kCodes = {"en", "fr", "ru", "es",
                                                                           "pt", "de", "it"};
      const int i = Translation::languageindex;
      return std::string(i >= 0 && i < Translation::kLanguages ? kCodes[static_cast<size_t>(i)]
                                                               : "en");
    };
    m_houseAds = std::make_unique<ads::HouseAds>(adSettings);
    ads::AdPackage::SetCurrent(m_houseAds.get());
    m_engine = std::make_unique<engine::Engine>(
        *m_backend, options.seed ? *options.seed : std::random_device{}());
    m_engine->SetPostBarrier([ads = m_houseAds.get()](double now) { ads->Settle(now); });
    RegisterScenes(*m_engine);
    // Before any screen reads the progress: a level whose words changed starts again.
    wordlists::RestartChangedLevels(m_engine->GetAssets(),
                                    InstalledLevels(m_backend->AssetFiles()));
    // The game may not come back from out of sight: a record a failed write left goes then.
    platform::host::KeepData([] { SavesXMLLogic::WritePending(); });
    // A plain launch opens the language screen; --level opens that level's play screen directly
    // and --language alone the start screen in that language, both against the saved progress.
    m_engine->LoadScene(options.level      ? kPlayScene
                        : options.language ? kStartScene
                                           : kLanguageScene);
    if (!options.script.empty()) m_script.emplace(std::move(script), *m_engine);
  }
  ~Session() override { ads::AdPackage::SetCurrent(nullptr); }

  bool Frame() override {
    if (m_script) {
      if (const std::optional<int> status = m_script->BeforeFrame()) {
        m_status = *status;
        return false;
      }
    } else if (m_options.headless) {
      std::fputs("pictile: --headless without --script has nothing to do\n", stderr);
      m_status = 2;
      return false;
    }
    const engine::InputEvents input = m_backend->PollInput();
    const double dt = m_backend->NextFrame();
    const FrameStats::Instant start = FrameStats::Now();
    const bool keep = m_engine->Frame(dt, input);
    if (input.hidden) SavesXMLLogic::WritePending();
    m_stats.Add(start, FrameStats::Now());
    if (m_stats.Count() == 1) m_marks.Mark("first-frame");
    return keep;
  }

  int End() override {
    SavesXMLLogic::WritePending();
    m_marks.Mark("quit");
    if (m_options.frameStats)
      std::printf("%s\n", m_stats.Summary(m_backend->FramesPainted()).c_str());
    return m_status;
  }

 private:
  const Options m_options;
  engine::FolderLock m_dataLock;
  std::unique_ptr<engine::Platform> m_backend;
  std::unique_ptr<ads::HouseAds> m_houseAds;
  std::unique_ptr<engine::Engine> m_engine;  // goes first, then the ads, then the back end
  std::optional<ScriptRun> m_script;
  FrameStats m_stats;
  const TimeMarks m_marks;
  int m_status = 0;
};

std::unique_ptr<platform::host::Run> Ended(int status) {
  return std::make_unique<EndedRun>(status);
}

// The asset folders of a run: the game's own, and an author's given with --assets over them.
struct RunAssets {
  std::string shipped;
  std::string overlay;  // the author's folder that holds the levels; empty without --assets
  LevelsLayout layout = LevelsLayout::None;
  platform::AssetFolders folders;
  int levels = 0;
};

RunAssets FindAssets(const Options& options) {
  const std::string shipped = ShippedAssets(platform::ExecutableFolder());
  // An author's folder may hold its levels itself or, as the authoring tree does, in Resources.
  const LevelsLayout layout =
      options.assets.empty() ? LevelsLayout::None : FindLevelsLayout(options.assets);
  std::string overlay = options.assets + (layout == LevelsLayout::InResources ? "/Resources" : "");
  std::vector<std::string> roots{shipped};
  if (!overlay.empty()) roots.insert(roots.begin(), overlay);
  platform::AssetFolders folders(std::move(roots));
  const int levels = InstalledLevels(folders.Index());
  return {shipped, std::move(overlay), layout, std::move(folders), levels};
}

void PrintHelp(const Options& options, const RunAssets& assets, const std::string& data,
               const std::string& noDataFolder) {
  const std::string where = "in " + assets.shipped +
                            (options.assets.empty() ? "" : " with " + assets.overlay + " over it");
  const int levels = assets.levels;
  const std::string installed =
      !assets.folders.Problem().empty() ? "none (" + assets.folders.Problem() + ")"
      : levels == 0                     ? "none " + where
                    : "0 to " + std::to_string(levels - 1) + " (Level_0 to Level_" +
                          std::to_string(levels - 1) + ") " + where;
  std::fputs(
      HelpText(data.empty() ? "none (" + noDataFolder + ")" : SavesXMLLogic::path(), installed)
          .c_str(),
      stdout);
}

// The script's commands; none, said on standard error, when it cannot be read or parsed.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& file) {
  // Only a regular file: a folder would run nothing, and a FIFO would wait for good.
  const engine::FileSystem::Read read = engine::FileSystem::ReadRegularFile(file, kMaxScriptBytes);
  if (read.status != engine::FileSystem::Read::Status::Read) {
    std::fprintf(stderr, "pictile: cannot read the script %s: %s\n", file.c_str(),
                 read.status == engine::FileSystem::Read::Status::Missing ? "there is no such file"
                                                                          : read.error.c_str());
    return std::nullopt;
  }
  std::string error;
  auto parsed = ParseScript(read.bytes, error);
  if (!parsed) std::fprintf(stderr, "pictile: %s\n", error.c_str());
  return parsed;
}

// What keeps the assets from serving, said on standard error; false when there is such a thing.
bool AssetsServe(const Options& options, const RunAssets& assets) {
  std::error_code io;
  if (!std::filesystem::is_regular_file(assets.shipped + "/manifest.txt", io)) {
    std::fprintf(stderr, "pictile: no assets in %s (manifest.txt is missing)\n",
                 assets.shipped.c_str());
    return false;
  }
  if (!options.assets.empty() && !std::filesystem::is_directory(options.assets, io)) {
    std::fprintf(stderr, "pictile: --assets %s is not a folder\n", options.assets.c_str());
    return false;
  }
  if (assets.layout == LevelsLayout::Both) {
    std::fprintf(
        stderr,
        "pictile: --assets %s holds Level_n folders both itself and in Resources; name one "
        "of the two\n",
        options.assets.c_str());
    return false;
  }
  if (!assets.folders.Problem().empty()) {
    std::fprintf(stderr, "pictile: %s\n", assets.folders.Problem().c_str());
    return false;
  }
  return true;
}

// Makes the data folder and takes its lock: none when the game may go on, else the exit status,
// with the reason said on standard error.
std::optional<int> TakeDataFolder(const std::string& data, const std::string& noDataFolder,
                                  engine::FolderLock& lock) {
  if (data.empty()) {
    std::fprintf(stderr, "pictile: %s\n", noDataFolder.c_str());
    return 2;
  }
  std::error_code made, io;
  std::filesystem::create_directories(data, made);
  if (!std::filesystem::is_directory(data, io)) {
    const bool taken = std::filesystem::exists(data, io);
    std::fprintf(stderr, "pictile: cannot use %s as the data folder: %s\n", data.c_str(),
                 taken ? "it is not a folder" : made.message().c_str());
    return 2;
  }
  // One game at a time a data folder: the holder alone writes there.
  std::string error;
  switch (engine::FolderLock::Take(engine::DataFolder::Path(), lock, error)) {
    case engine::FolderLock::Outcome::Taken:
      SavesXMLLogic::RemoveStaleTemporaries();
      engine::FileSystem::RemoveTemporaries((std::filesystem::path(data) / "window.txt").string());
      return std::nullopt;
    case engine::FolderLock::Outcome::Held:
      std::fprintf(stderr, "pictile: another copy of the game is running with the data folder %s\n",
                   engine::DataFolder::Path().c_str());
      return kExitAlreadyRunning;
    case engine::FolderLock::Outcome::Failed:
      // Without the lock a second copy could run on the folder and pay a word twice.
      std::fprintf(stderr,
                   "pictile: cannot take the lock of the data folder: %s; remove or rename it "
                   "(the game makes it again), or pass another --data-dir\n",
                   error.c_str());
      return kExitAlreadyRunning;
    case engine::FolderLock::Outcome::Unwritable:
      // Nothing can be written there, so no second copy can write either: play without saving.
      engine::Log::Error(error + "; nothing is saved while the game runs");
      SavesXMLLogic::RefuseWrites(error);
      return std::nullopt;
  }
  return std::nullopt;
}

// The window, or none headless; a back end that cannot open is said on standard error.
std::unique_ptr<engine::Platform> OpenBackend(const Options& options, platform::AssetFolders assets,
                                              const std::string& data) {
  try {
    if (options.headless) return std::make_unique<platform::HeadlessPlatform>(std::move(assets));
    return std::make_unique<platform::SdlPlatform>(
        std::move(assets),
        platform::WindowOptions{options.window,
                                platform::host::KeepsWindowPlace()
                                    ? (std::filesystem::path(data) / "window.txt").string()
                                    : ""});
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "pictile: %s (try --headless)\n", e.what());
    return nullptr;
  }
}

// The flags checked, the data folder taken and the back end opened: the session, or a run that
// ends at once with the status (help, the version, a bad flag).
std::unique_ptr<platform::host::Run> Start(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "pictile: %s\n%s", error.c_str(), kUsage);
    return Ended(2);
  }
  RunAssets assets = FindAssets(*options);
  std::string noDataFolder;
  const std::string data = !options->dataDir.empty()
                               ? options->dataDir
                               : platform::host::DataFolder(noDataFolder).value_or("");
  engine::DataFolder::Set(data);
  if (options->help) {
    PrintHelp(*options, assets, data, noDataFolder);
    return Ended(0);
  }
  if (options->version) {
    std::printf("pictile %s\n", settings::kVersion);
    return Ended(0);
  }

  std::vector<ScriptCommand> script;
  if (!options->script.empty()) {
    auto loaded = LoadScript(options->script);
    if (!loaded) return Ended(2);
    script = std::move(*loaded);
  }
  if (!AssetsServe(*options, assets)) return Ended(2);
  std::optional<int> level;
  if (options->level && !(level = ParseLevel(*options->level, assets.levels, error))) {
    std::fprintf(stderr, "pictile: %s\n", error.c_str());
    return Ended(2);
  }
  engine::FolderLock dataLock;
  if (const std::optional<int> refused = TakeDataFolder(data, noDataFolder, dataLock))
    return Ended(*refused);
  std::unique_ptr<engine::Platform> backend =
      OpenBackend(*options, std::move(assets.folders), data);
  if (!backend) return Ended(1);

  if (level) Translation::LevelIndex = *level;
  if (options->language) Translation::languageindex = *options->language;
  return std::make_unique<Session>(*options, std::move(dataLock), std::move(backend),
                                   std::move(script));
}

}  // namespace

int RunApp(int argc, char** argv) {
  return platform::host::RunFrames(Start(argc, argv));
}
