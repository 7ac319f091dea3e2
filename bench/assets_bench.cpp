#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StartPlayScreen.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "state/Translation.h"

namespace {

namespace fs = std::filesystem;

// An asset folder with `levels` levels installed: the shipped files and, for every level, the
// word files and pictures of a shipped level under its own number, with the manifest naming all.
class InstalledLevels {
 public:
  explicit InstalledLevels(int levels)
      : m_root(fs::temp_directory_path() / ("pictile-bench-levels-" + std::to_string(getpid()) +
                                            "-" + std::to_string(levels))) {
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    const fs::path shipped = PICTILE_ASSETS;
    int shippedLevels = 0;
    while (fs::is_directory(shipped / ("Level_" + std::to_string(shippedLevels)))) ++shippedLevels;
    std::ofstream manifest(m_root / "manifest.txt");
    for (const auto& entry : fs::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("Level_") || name == "manifest.txt") continue;
      fs::create_directory_symlink(entry.path(), m_root / name);
    }
    for (int level = 0; level < levels; ++level) {
      const std::string from = "Level_" + std::to_string(level % shippedLevels);
      const std::string to = "Level_" + std::to_string(level);
      fs::create_directory_symlink(shipped / from, m_root / to);
      for (const char* kind : {"text", "image"})
        for (const auto& file : fs::directory_iterator(shipped / from / kind))
          manifest << to << "/" << kind << "/" << file.path().filename().string() << "\n";
    }
    std::ifstream listed(shipped / "manifest.txt");
    for (std::string line; std::getline(listed, line);)
      if (!line.starts_with("Level_")) manifest << line << "\n";
  }
  ~InstalledLevels() { fs::remove_all(m_root); }
  std::string Root() const { return m_root.string(); }

 private:
  fs::path m_root;
};

// Opening the play screen of level 0 with 1, 30 or 300 levels installed: the asset lookups must
// not grow with the number of levels.
void OpenPlayScreenWithLevels(benchmark::State& state) {
  engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
  const InstalledLevels installed(static_cast<int>(state.range(0)));
  platform::HeadlessPlatform platform(installed.Root());
  Translation::languageindex = 0;
  Translation::LevelIndex = 0;
  for (auto _ : state) {
    engine::Engine engine(platform, 1);
    StartPlayScreen(engine);
    benchmark::DoNotOptimize(engine.FindByName("Tray")->ChildCount());
  }
  state.counters["assets"] = static_cast<double>(platform.AssetFiles().Files().size());
}

}  // namespace

BENCHMARK(OpenPlayScreenWithLevels)->Arg(1)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);
