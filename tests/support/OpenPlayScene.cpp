/*
 * Sets the static level index and tray count before loading the play scene, so the scene starts
 * from these values.
 */
#include "support/OpenPlayScene.h"

#include "play/CreateButtonWithText.h"
#include "scenes/Scenes.h"
#include "state/Translation.h"
#include "support/TestWorld.h"

void OpenPlayScene(TestWorld& world, int levelIndex) {
  Translation::LevelIndex = levelIndex;
  CreateButtonWithText::howmanytiles = 0;  // the count lives past each screen
  RegisterScenes(world.engine);
  world.engine.LoadScene(kPlayScene);
}
