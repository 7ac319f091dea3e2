#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "StartPlayScreen.h"
#include "base/TextOps.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "platform/headless/HeadlessPlatform.h"
#include "play/MainLogic.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"

// A whole solve: the frame in which the play loop matches the assembled word and FindWord
// records it with its two writes of the save file, pays it, and sends its tiles off. The writes
// alone are the SaveFile benchmarks.
static void SolveWord(benchmark::State& state) {
  engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
  platform::HeadlessPlatform platform(PICTILE_ASSETS);
  Translation::languageindex = 0;
  Translation::LevelIndex = 1;
  std::unique_ptr<engine::Engine> engine;
  MainLogic* logic = nullptr;
  int word = 3;
  for (auto _ : state) {
    state.PauseTiming();
    if (word == 3) {  // three words a stage, so that no solve advances the stage
      engine.reset();
      std::error_code ignored;
      std::filesystem::remove(SavesXMLLogic::path(), ignored);
      engine = std::make_unique<engine::Engine>(platform, 1);
      StartPlayScreen(*engine);
      logic = engine->FindByName("Controller")->Get<MainLogic>();
      word = 0;
    }
    logic->fildWords->text = ToUpperUnits(logic->buttonWithText->textingame[word]);
    state.ResumeTiming();
    engine->Frame(1.0 / 60, {});
    ++word;
  }
}
BENCHMARK(SolveWord)->Unit(benchmark::kMicrosecond);
