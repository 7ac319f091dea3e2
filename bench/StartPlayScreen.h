#pragma once
#include "engine/Engine.h"
#include "play/CreateButtonWithText.h"
#include "scenes/Scenes.h"

// Loads the play scene of Translation::LevelIndex on the engine, its tray counted from no tiles,
// and runs its first frame.
inline void StartPlayScreen(engine::Engine& engine) {
  RegisterScenes(engine);
  CreateButtonWithText::howmanytiles = 0;  // the count lives past each screen
  engine.LoadScene(kPlayScene);
  engine.Frame(1.0 / 60, {});
}
