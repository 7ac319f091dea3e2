#include <benchmark/benchmark.h>

#include "StartPlayScreen.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "state/Translation.h"

// Opening the play screen: reading and unscrambling the level's word files, cutting the words
// and building the first 20 tiles.
static void OpenPlayScreen(benchmark::State& state) {
  engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
  platform::HeadlessPlatform platform(PICTILE_ASSETS);
  Translation::languageindex = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::Engine engine(platform, 1);
    StartPlayScreen(engine);
    benchmark::DoNotOptimize(engine.FindByName("Tray")->ChildCount());
  }
}
BENCHMARK(OpenPlayScreen)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// One frame of the play screen with a full tray: the frame work and its draw list.
static void PlayFrame(benchmark::State& state) {
  engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
  platform::HeadlessPlatform platform(PICTILE_ASSETS);
  Translation::languageindex = 0;
  engine::Engine engine(platform, 1);
  StartPlayScreen(engine);
  for (auto _ : state) {
    engine.Frame(1.0 / 60, {});
    benchmark::DoNotOptimize(engine.BuildDrawList().size());
  }
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);
