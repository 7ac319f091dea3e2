#pragma once

struct TestWorld;

// Loads the play scene of level `levelIndex` (Translation::LevelIndex) in the world, its tray
// counted from no tiles, as a fresh start of the screen; runs no frame.
void OpenPlayScene(TestWorld& world, int levelIndex);
