#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "FullRecord.h"
#include "InstalledLevels.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"
#include "state/SavesXMLLogic.h"
#include "state/SceneIndex.h"
#include "state/Translation.h"

namespace {

// The level select with `levels` levels installed and a record halfway through them, so that
// cells of every kind (done, open, locked) are made.
class LevelSelectWorld {
 public:
  explicit LevelSelectWorld(int levels)
      : m_installed(levels),
        m_platform(std::make_unique<platform::HeadlessPlatform>(m_installed.Root())) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    Translation::languageindex = 0;
    std::error_code ignored;
    std::filesystem::remove(SavesXMLLogic::path(), ignored);
    SaveValue record = FullRecord();
    record.progress_ended_levels[0] = levels / 2;
    record.ValueSave();
  }
  ~LevelSelectWorld() {
    std::error_code ignored;
    std::filesystem::remove(SavesXMLLogic::path(), ignored);
  }
  // A fresh engine on the level select after its opening frame.
  std::unique_ptr<engine::Engine> Open() {
    auto engine = std::make_unique<engine::Engine>(*m_platform, 1);
    RegisterScenes(*engine);
    engine->LoadScene(kLevelSelectScene);
    engine->Frame(1.0 / 60, {});
    return engine;
  }
  // A platform that has read no picture yet, as at the first opening in a run.
  void ForgetPictures() {
    m_platform = std::make_unique<platform::HeadlessPlatform>(m_installed.Root());
  }

 private:
  InstalledLevels m_installed;
  std::unique_ptr<platform::HeadlessPlatform> m_platform;
};

// Opening frames, each on a fresh engine; `firstInRun` also forgets every picture read before.
void MeasureOpenings(benchmark::State& state, bool firstInRun) {
  LevelSelectWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (firstInRun) {
      state.PauseTiming();
      world.ForgetPictures();
      state.ResumeTiming();
    }
    auto engine = world.Open();
    benchmark::DoNotOptimize(engine->BuildDrawList().size());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}

// The opening frame: every cell made, each button's record loaded, the list laid out and drawn.
void LevelSelectOpen(benchmark::State& state) {
  MeasureOpenings(state, false);
}

// The first opening in a run, when no picture's size has been read yet.
void LevelSelectFirstOpen(benchmark::State& state) {
  MeasureOpenings(state, true);
}

// A frame in which the wheel scrolls the list by a notch, with its draw list; back and forth so
// that it never stops at an end.
void LevelSelectScroll(benchmark::State& state) {
  LevelSelectWorld world(static_cast<int>(state.range(0)));
  auto engine = world.Open();
  float notches = 1;
  int frame = 0;
  for (auto _ : state) {
    engine::InputEvents input;
    input.wheels.push_back({540, 1000, notches});
    engine->Frame(1.0 / 60, input);
    benchmark::DoNotOptimize(engine->BuildDrawList().size());
    if (++frame % 8 == 0) notches = -notches;
  }
}

}  // namespace

BENCHMARK(LevelSelectOpen)->Arg(40)->Arg(400)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelSelectFirstOpen)->Arg(40)->Arg(400)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelSelectScroll)->Arg(40)->Arg(400)->Arg(2000)->Unit(benchmark::kMicrosecond);
