/*
 * Checks that text stays legible in the smallest window by asking the painter for the pixel size
 * of each text it would draw. One test walks a headless game through its screens and panels once
 * per language, measuring the draw list at each stop. The other needs no scene: it measures the
 * words of the level sources in a draw command shaped like the label on a card. Both collect the
 * offending texts, so a failure lists them together.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdMAnager.h"
#include "ads/package/HouseAds.h"
#include "app/Script.h"
#include "base/Utf.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "platform/files/AssetFolders.h"
#include "platform/paint/Painter.h"
#include "play/CardText.h"
#include "play/CreateButtonWithText.h"
#include "scenes/CardTemplate.h"
#include "scenes/Scenes.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/TestWorld.h"

// At 360 x 640, a third of the canvas and the smallest phone window the game is made for, every
// text it shows is painted at least 12 window pixels tall, after shrinking to fit its box.

namespace {

constexpr float kSmallWindow = 1.0f / 3;
constexpr int kLeastPixels = 12;

// The painter that screenshots use, measuring what it would paint.
struct Measure {
  Measure() {
    // Several Measure objects are made in one process, and TTF_Init counts its calls, so it runs
    // only when the library is not up yet.
    if (!TTF_WasInit()) TTF_Init();
    // The surface is tiny because it only gives the software renderer a target; the sizes come
    // from TextPixels.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    // The reader captures this, so a Measure must stay where it was built for as long as its
    // painter lives.
    painter = std::make_unique<platform::Painter>(
        renderer, [this](const std::string& file) { return assets.Read(file); });
  }
  ~Measure() {
    // Taken down in reverse: the painter uses the renderer, and the renderer draws on the surface.
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The texts of the frame painted smaller than the least, each with its size.
  std::vector<std::string> TooSmall(const engine::DrawList& frame) {
    std::vector<std::string> small;
    for (const engine::DrawCommand& c : frame) {
      // Fully transparent text cannot be seen, so its size does not matter.
      if (c.kind != engine::DrawCommand::Kind::Text || c.color.a <= 0) continue;
      const int pixels = painter->TextPixels(c, kSmallWindow);
      // A text of exactly 12 pixels passes; one of 11 is reported.
      if (pixels < kLeastPixels)
        small.push_back(base::ToUtf8(c.text) + " (" + std::to_string(pixels) + " px)");
    }
    return small;
  }
  platform::AssetFolders assets{{PICTILE_ASSETS}};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::Painter> painter;
};

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += "\n  " + t;
  return all;
}

// Every screen and panel, in every language, with the house ads on virtual time.
class TextSize : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The globals member has already reset this value when SetUp runs, so the language has to be
    // set here.
    Translation::languageindex = GetParam();
    ads::HouseAdsSettings settings;
    settings.virtualTime = true;
    settings.loadSeconds = 0.5;
    settings.videoSeconds = 5;
    settings.language = [language = GetParam()] {
      // Two letters per language index: index 3 starts at offset 6 and gives "es".
      return std::string("enfrruesptdeit").substr(static_cast<size_t>(language) * 2, 2);
    };
    package = std::make_unique<ads::HouseAds>(settings);
    ads::AdPackage::SetCurrent(package.get());
    // The ads get the engine's time, not the wall clock, so stepping frames is enough to move them
    // on. The hook holds a bare pointer, which is why the package is declared before the world.
    world.engine.SetPostBarrier([p = package.get()](double now) { p->Settle(now); });
    RegisterScenes(world.engine);
  }
  void TearDown() override {
    // These statics are cleared while the package still exists, so the next test finds no pointer
    // to a destroyed one.
    AdMAnager::instance = {};
    ads::AdPackage::SetCurrent(nullptr);
  }
  void Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error;
    // Output is captured while the script runs and shown only if it fails. The capture ends before
    // the assertion, which may return early.
    testing::internal::CaptureStdout();
    const int status =
        RunScript(*script, world.engine, [&] { return world.engine.Frame(1.0 / 60, {}); });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << text << out;
  }
  void ExpectReadable(const std::string& where) {
    const std::vector<std::string> small = measure.TooSmall(world.engine.BuildDrawList());
    // An expectation, not an assertion, so one run reports each screen that fails.
    EXPECT_TRUE(small.empty()) << where << ":" << Joined(small);
  }

  GameGlobals globals;
  std::unique_ptr<ads::HouseAds> package;  // outlives the world, whose controller unsubscribes
  TestWorld world;
  Measure measure;
};

// The steps share one world and build on each other: a tap or key acts on the state the previous
// step left, so they cannot be reordered freely.
TEST_P(TextSize, EveryScreenAndPanelIsReadableAtTheSmallestWindow) {
  for (const int scene : {0, 1, 2}) {
    world.engine.LoadScene(scene);
    Run("wait 0.6");
    ExpectReadable("scene " + std::to_string(scene));
  }
  world.engine.LoadScene(1);
  Run("wait 0.6");
  // Switched on by the test itself, so the tap has a target whether or not the scene shows the
  // button.
  world.engine.FindByName("ResetButton")->SetActive(true);
  Run("frames 1\ntap ResetButton\nwait 0.6");
  ExpectReadable("the reset panel");

  OpenPlayScene(world, 0);
  Run("wait 0.6");
  ExpectReadable("the rules panel");
  // The words come from the running scene, so the typing below suits whichever language is being
  // tested.
  const auto& words =
      world.engine.FindByName("Controller")->Get<CreateButtonWithText>()->textingame;
  Run("key enter\nwait 0.6\ntype " + base::ToUtf8(words[0]) +
      "\nwait 0.6\ntap HintButton\nwait 0.6\ntap SmallHintOffer\nwait 0.6\ntap HintButton\nwait "
      "0.6");
  ExpectReadable("the hint panel");
  // Only the first character of the second word is typed, which leaves the word unfinished and a
  // letter waiting.
  Run("key space\nwait 0.6\ntype " + base::ToUtf8(words[1].substr(0, 1)) + "\nwait 0.6");
  ExpectReadable("a solved word, a revealed tile, a letter waiting and the banner");

  AdMAnager::instance.controller->ShowFullScreen();
  Run("wait 0.6");
  ExpectReadable("the interstitial");
  Run("key back\nwait 40");
  ExpectReadable("the watch-video button");
  AdMAnager::instance.controller->ShowVideoAD();
  Run("wait 0.6");
  ExpectReadable("the video");
  // Longer than the videoSeconds of 5 set in SetUp, so the video has run out before the panels are
  // shown.
  Run("wait 6");

  // Activated directly, so no level has to be finished to see them.
  for (const char* panel : {"LevelComletedPanel", "RatePanel"})
    world.engine.FindByName(panel)->SetActive(true);
  Run("wait 0.6");
  ExpectReadable("the level-completed and rate panels");
}

// The end of the range is exclusive, so the indexes run from 0 to kLanguages - 1, with one test
// for each.
INSTANTIATE_TEST_SUITE_P(Languages, TextSize, testing::Range(0, Translation::kLanguages));

// Every word of every level and language, solved on its card, at the card's text size or shrunk
// no further than the least.
TEST(TextSizeOfCards, EveryShippedWordSolvedOnItsCardIsReadableAtTheSmallestWindow) {
  GameGlobals globals;
  TestWorld world;
  Measure measure;
  engine::Object holder("holder");
  const std::unique_ptr<engine::Object> card = MakeCardTemplate()();
  // A reference into the card, so the card has to outlive it.
  const engine::Object& label = *card->FindPath("answerText");
  engine::DrawCommand text;
  text.kind = engine::DrawCommand::Kind::Text;
  // The box and font settings are copied from the label once; in the loop only the text changes.
  text.rect = {0, 0, label.size.x, label.size.y};
  text.fontSize = label.Get<engine::Text>()->fontSize;
  text.bold = label.Get<engine::Text>()->bold;
  text.blankWidth = label.Get<engine::Text>()->blankWidth;
  text.color = {0, 0, 0, 1};
  int words = 0;
  std::vector<std::string> small;
  namespace fs = std::filesystem;
  for (const auto& file :
       fs::recursive_directory_iterator(fs::path(PICTILE_DOCS) / ".." / "levels")) {
    // Only .txt files lying directly in a folder called text hold words; the rest of the tree is
    // passed over.
    if (file.path().extension() != ".txt" || file.path().parent_path().filename() != "text")
      continue;
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      // A word line is a letter, a colon, a space and the word: "e: cat" gives "cat" from offset
      // 3. Anything under four characters has no word after the prefix.
      if (line.size() < 4 || line[1] != ':') continue;
      text.text = cardtext::Solved(base::FromUtf8(line.substr(3)));
      ++words;
      if (const int pixels = measure.painter->TextPixels(text, kSmallWindow); pixels < kLeastPixels)
        small.push_back(base::ToUtf8(text.text) + " (" + std::to_string(pixels) + " px)");
    }
  }
  // Without this the test would pass with nothing measured, for instance if the folder held no
  // word files.
  EXPECT_GT(words, 1000);
  EXPECT_TRUE(small.empty()) << small.size() << " words:" << Joined(small);
}

}  // namespace
