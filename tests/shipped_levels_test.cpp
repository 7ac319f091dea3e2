#include <gtest/gtest.h>

#include <string>

#include "play/CreateButtonWithText.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/TestWorld.h"

namespace {

// The shipped levels, counted as the game finds them: from Level_0 up to the first without
// word files.
int ShippedLevelCount() {
  TestWorld world;
  int count = 0;
  while (
      !world.engine.GetAssets().LoadAllTexts("Level_" + std::to_string(count) + "/text/").empty()) {
    ++count;
  }
  return count;
}

// The shipped word files, scrambled by the build, open on the play screen in every language.
TEST(ShippedLevels, EveryLevelGivesTwentyWordsAndAFullTrayInEveryLanguage) {
  const int levels = ShippedLevelCount();
  ASSERT_GT(levels, 0) << "no Level_0 word files among the built assets";
  for (int level = 0; level < levels; ++level) {
    for (int language = 0; language < Translation::kLanguages; ++language) {
      GameGlobals globals;
      TestWorld world;
      Translation::languageindex = language;
      OpenPlayScene(world, level);
      world.Frames(1);
      const auto* tiles = world.engine.FindByName("Controller")->Get<CreateButtonWithText>();
      SCOPED_TRACE("level " + std::to_string(level) + ", language " + std::to_string(language));
      ASSERT_EQ(tiles->textingame.size(), 20u);
      for (const std::u16string& word : tiles->textingame) EXPECT_FALSE(word.empty());
      EXPECT_EQ(tiles->ListGame.size(), 20u) << "every level holds more than a tray of tiles";
    }
  }
}

}  // namespace
