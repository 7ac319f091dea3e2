#pragma once
#include "engine/Object.h"

// What every screen lays out: the canvas with the warm background, and, built last so that it
// starts after the screen's own components, the screen's sounds and its back key.
engine::Object& BuildCanvas(engine::Object& root);
void BuildSoundAndBackKey(engine::Object& canvas);
// The line that tells the player that progress is not being saved, over everything else.
void BuildSaveStatusLine(engine::Object& canvas, bool everyLanguage = false);
// The levels the assets hold (InstalledLevels over the platform's asset list): the level select's
// colLevel and the start screen's indexLevel.
int InstalledLevelCount();
// Canvas y of a row given from the top of the screen.
inline float FromTop(float y) {
  return y - 1920.0f / 2;
}
