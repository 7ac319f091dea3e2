#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/AdMAnager.h"
#include "ads/package/HouseAds.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"
#include "play/PrefabComponents.h"
#include "scenes/Scenes.h"
#include "scenes/ScreenBase.h"
#include "sound/SoundMain.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/TestWorld.h"

namespace {

// The seeds and the steps of a soak: PICTILE_SOAK="FIRST COUNT STEPS" (a failing seed replays
// with "SEED 1 STEPS").
struct SoakRange {
  uint64_t first = 1;
  uint64_t count = 12;
  int steps = 800;
};

SoakRange Range() {
  SoakRange range;
  if (const char* text = std::getenv("PICTILE_SOAK")) {
    unsigned long long first = 0, count = 0;
    int steps = 0;
    if (std::sscanf(text, "%llu %llu %d", &first, &count, &steps) == 3 && count > 0 && steps > 0)
      range = {first, count, steps};
  }
  return range;
}

// One game on one data folder, restarted now and then, driven by random input.
class Monkey {
 public:
  // Seeds from the second on start from a record of their own: any language or none, any
  // progress up to the last level with some of its words solved, any balance.
  explicit Monkey(uint64_t seed) : m_random(seed) {
    if (seed % 4 != 1) WriteStart();
    Restart();
  }
  ~Monkey() { Stop(); }

  void Step() {
    // The play screen is left less often, so that levels get completed.
    const bool playing = m_world->engine.ActiveSceneIndex() == 3;
    const int roll = playing && Draw(4) > 0 ? 30 + Draw(42) : Draw(100);
    if (roll < 30)
      TapAButton();
    else if (roll < 72)
      SolveAPiece();
    else if (roll < 76)
      Back();
    else if (roll < 80)
      TapAnywhere();
    else if (roll < 83)
      Drag();
    else if (roll < 99)
      Frames(1 + Draw(roll < 97 ? 40 : 2000));  // now and then past the 30 s of the video button
    else
      Restart();
    ++inputs;
  }

  // What must hold after every step.
  void Check(uint64_t seed, int step) const {
    SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
    ASSERT_TRUE(std::filesystem::exists(SavesXMLLogic::path()));
    const auto saved = SavesXMLLogic::ReadFile(SavesXMLLogic::path());
    ASSERT_TRUE(saved) << "the save file cannot be read";
    ASSERT_GE(saved->coins, 0);
    for (int32_t open : saved->progress_ended_levels) ASSERT_LE(open, m_levels);
    ASSERT_GE(CreateButtonWithText::howmanytiles, 0);
    ASSERT_LE(CreateButtonWithText::howmanytiles, 20);
  }

  long inputs = 0;
  std::array<long, 4> sceneFrames{};

 private:
  int Draw(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

  void WriteStart() {
    const int levels = [] {
      TestWorld world;
      return InstalledLevelCount();
    }();
    SaveValue record;
    record.lanindex = Draw(9) - 1;  // 7 is no language of the tables
    record.coins = Draw(400);
    for (size_t k = 0; k < Translation::kLanguages; ++k) {
      record.progress_ended_levels[k] = Draw(3) == 0 ? levels - 1 : Draw(levels + 1);
      const int solved = Draw(20);
      for (int w = 0; w < solved; ++w) record.indexSolvedWords[k].Add(w);
      record.etap[k] = solved / 4 * 4;
    }
    SavesXMLLogic::SavesValues(record);
  }

  void Stop() {
    m_world.reset();
    AdMAnager::instance = {};
    ads::AdPackage::SetCurrent(nullptr);
    m_package.reset();
  }

  void Restart() {
    Stop();
    ads::HouseAdsSettings settings;
    settings.virtualTime = true;
    settings.loadSeconds = 1;
    settings.videoSeconds = 3;
    m_package = std::make_unique<ads::HouseAds>(settings);
    ads::AdPackage::SetCurrent(m_package.get());
    GameGlobals::Reset();  // a new process on the same data folder
    m_world = std::make_unique<TestWorld>(PICTILE_ASSETS, m_random());
    m_levels = InstalledLevelCount();
    m_world->engine.SetPostBarrier([p = m_package.get()](double now) { p->Settle(now); });
    RegisterScenes(m_world->engine);
    m_world->engine.LoadScene(0);
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (m_world->engine.QuitRequested()) {
        Restart();
        return;
      }
      m_world->engine.Frame(1.0 / 60, {});
      const int scene = m_world->engine.ActiveSceneIndex();
      if (scene >= 0 && scene < 4) ++sceneFrames[static_cast<size_t>(scene)];
    }
  }

  void TapAt(float x, float y) {
    m_world->engine.QueueTap(x, y);
    Frames(1);
  }

  // A button the hit test reaches, at its centre.
  void TapAButton() {
    std::vector<engine::Object*> reachable;
    Collect(m_world->engine.SceneRoot(), reachable);
    if (reachable.empty()) return Frames(1);
    const engine::Vec3 p =
        reachable[static_cast<size_t>(Draw(static_cast<int>(reachable.size())))]->WorldPosition();
    TapAt(p.x, p.y);
  }

  void Collect(engine::Object& o, std::vector<engine::Object*>& out) const {
    if (!o.ActiveSelf()) return;
    if (o.Get<engine::Button>()) {
      const engine::Vec3 p = o.WorldPosition();
      if (m_world->engine.TapTargetAt(p.x, p.y) == &o) out.push_back(&o);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), out);
  }

  void TapAnywhere() {
    TapAt(static_cast<float>(Draw(static_cast<int>(engine::kCanvasWidth))),
          static_cast<float>(Draw(static_cast<int>(engine::kCanvasHeight))));
  }

  void Back() {
    m_world->engine.QueueBack();
    Frames(1);
  }

  void Drag() {
    using Phase = engine::InputEvents::Pointer::Phase;
    const float x = 540, from = static_cast<float>(300 + Draw(1300));
    const float to = static_cast<float>(300 + Draw(1300));
    m_world->engine.QueuePointer({1, Phase::Down, x, from});
    Frames(1);
    m_world->engine.QueuePointer({1, Phase::Move, x, to});
    Frames(1);
    m_world->engine.QueuePointer({1, Phase::Up, x, to});
    Frames(1);
  }

  // On the play screen, the next tile of the first unsolved word of the stage, so that words,
  // stages and levels get solved.
  // Elsewhere, the way forward: a language, the play button, the open level.
  void SolveAPiece() {
    auto* tiles = m_world->engine.SceneRoot().Find<CreateButtonWithText>();
    auto* logic = m_world->engine.SceneRoot().Find<MainLogic>();
    if (!tiles || !logic || !logic->Started()) return Forward();
    // The first unsolved word of the stage, its pieces in order; a selection in the way goes.
    int target = 1 << 30;
    for (engine::Object* tile : tiles->ListGame) {
      const auto* record = tile->Get<PrefabComponents>();
      if (record && tile->ActiveSelf() && record->index >= logic->etap &&
          record->index < logic->etap + 4)
        target = std::min(target, record->index);
    }
    std::vector<engine::Object*> pieces;
    engine::Object* next = nullptr;
    for (engine::Object* tile : tiles->ListGame) {
      const auto* record = tile->Get<PrefabComponents>();
      if (!record || !tile->ActiveSelf()) continue;
      if (record->click && record->index != target) next = tile;
      if (record->index == target) pieces.push_back(tile);
    }
    std::sort(pieces.begin(), pieces.end(), [](engine::Object* a, engine::Object* b) {
      return a->Get<PrefabComponents>()->hintindex < b->Get<PrefabComponents>()->hintindex;
    });
    bool gap = false;
    for (engine::Object* piece : pieces) {
      const bool clicked = piece->Get<PrefabComponents>()->click;
      if (!next && clicked && gap) next = piece;  // chosen out of order
      if (!clicked) gap = true;
    }
    if (!next)
      for (engine::Object* piece : pieces)
        if (!piece->Get<PrefabComponents>()->click) {
          next = piece;
          break;
        }
    if (!next) return TapAButton();
    const engine::Vec3 p = next->WorldPosition();
    if (m_world->engine.TapTargetAt(p.x, p.y) != next) return Forward();  // a panel or an ad
    TapAt(p.x, p.y);
  }

  void Forward() {
    std::vector<engine::Object*> reachable;
    Collect(m_world->engine.SceneRoot(), reachable);
    for (engine::Object* o : reachable)
      if (o->Name() == "Language" || o->Name() == "PlayButton" || o->Name() == "Level" ||
          o->Name() == "OkButton" || o->Name() == "NextButton" || o->Name() == "HintClose" ||
          o->Name() == "LaterButton" || o->Name() == "InterstitialClose" ||
          o->Name() == "AdVideoClose") {
        const engine::Vec3 p = o->WorldPosition();
        return TapAt(p.x, p.y);
      }
    TapAButton();
  }

  std::mt19937_64 m_random;
  std::unique_ptr<ads::HouseAds> m_package;
  std::unique_ptr<TestWorld> m_world;
  int m_levels = 0;
};

// Random taps through the hit test, back keys, drags, waits and restarts on one data folder,
// across the four screens; the save file, the coins, the tray count and the open level are
// checked after every step.
TEST(Soak, RandomInputsKeepTheGameWhole) {
  const SoakRange range = Range();
  long inputs = 0;
  std::array<long, 4> frames{};
  engine::LogCapture log;
  for (uint64_t seed = range.first; seed < range.first + range.count; ++seed) {
    const GameGlobals globals;  // a fresh data folder's save file and values for each seed
    std::fprintf(stderr, "soak seed %llu\n", static_cast<unsigned long long>(seed));
    Monkey monkey(seed);
    for (int step = 0; step < range.steps; ++step) {
      monkey.Step();
      monkey.Check(seed, step);
      if (testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "replay with PICTILE_SOAK=\"" << seed << " 1 " << range.steps << "\"";
        return;
      }
    }
    inputs += monkey.inputs;
    // The save inspector reads what the seed left, where it is built (the tests-only TSan tree
    // has none).
    const std::string inspector = std::string(PICTILE_BIN) + "/pictile-save";
    if (std::filesystem::exists(inspector)) {
      const std::string command = inspector + " dump " + SavesXMLLogic::path() + " > /dev/null";
      EXPECT_EQ(std::system(command.c_str()), 0) << "seed " << seed;
    }
    for (size_t k = 0; k < 4; ++k) frames[k] += monkey.sceneFrames[k];
  }
  // Every screen was visited and words were solved, so the run reached what it is meant to.
  for (size_t k = 0; k < 4; ++k) EXPECT_GT(frames[k], 0) << "scene " << k;
  EXPECT_GT(log.Count("HandleRewardBasedVideoLoaded event received"), 0);
  int solved = 0;
  for (const auto& line : log.Lines()) solved += line.text.ends_with(" tr") ? 1 : 0;
  std::fprintf(stderr,
               "soak: %ld inputs over seeds %llu to %llu; frames on scenes 0-3: %ld %ld %ld %ld; "
               "levels opened %d, completed %d\n",
               inputs, static_cast<unsigned long long>(range.first),
               static_cast<unsigned long long>(range.first + range.count - 1), frames[0], frames[1],
               frames[2], frames[3], solved, log.Count("уровень пройден"));
}

}  // namespace
