#include <gtest/gtest.h>

#include "play/CreateButtonWithText.h"
#include "scenes/Scenes.h"
#include "state/Translation.h"
#include "support/TestWorld.h"

namespace {

// The shipped word files, scrambled by the build, open on the play screen in every language.
TEST(ShippedLevels, EveryLevelGivesTwentyWordsAndAFullTrayInEveryLanguage) {
  for (int level : {0, 14, 29}) {
    for (int language = 0; language < Translation::kLanguages; ++language) {
      TestWorld world;
      Translation::LevelIndex = level;
      Translation::languageindex = language;
      CreateButtonWithText::howmanytiles = 0;
      RegisterScenes(world.engine);
      world.engine.LoadScene(kPlayScene);
      world.Frames(1);
      const auto* tiles = world.engine.FindByName("Controller")->Get<CreateButtonWithText>();
      SCOPED_TRACE("level " + std::to_string(level) + ", language " + std::to_string(language));
      ASSERT_EQ(tiles->textingame.size(), 20u);
      for (const std::u16string& word : tiles->textingame) EXPECT_FALSE(word.empty());
      EXPECT_EQ(tiles->ListGame.size(), 20u) << "every level holds more than a tray of tiles";
    }
  }
  Translation::LevelIndex = 0;
  Translation::languageindex = 0;
}

}  // namespace
