#include <benchmark/benchmark.h>

#include "FullRecord.h"
#include "content/InstalledLevels.h"
#include "content/WordListFingerprints.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"

// What the start pays to know whether saved progress still matches the words: the open levels'
// word files read, unscrambled and fingerprinted, then compared with the record beside the save
// file (which, unchanged, is not written again). Every language has progress, so each has its
// open level read.
static void CheckWordListsAtStart(benchmark::State& state) {
  engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
  FullRecord().ValueSave();
  platform::HeadlessPlatform platform(PICTILE_ASSETS);
  engine::Engine engine(platform, 1);
  const int levels = InstalledLevels(platform.AssetFiles());
  wordlists::RestartChangedLevels(engine.GetAssets(), levels);
  for (auto _ : state) {
    benchmark::DoNotOptimize(wordlists::RestartChangedLevels(engine.GetAssets(), levels));
  }
}
BENCHMARK(CheckWordListsAtStart)->Unit(benchmark::kMillisecond);
