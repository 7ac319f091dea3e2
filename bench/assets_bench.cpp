#include <benchmark/benchmark.h>

#include "InstalledLevels.h"
#include "StartPlayScreen.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "state/Translation.h"

namespace {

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
