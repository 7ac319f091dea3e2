/*
 * Sets up the cover drawn when a scene fades in and ties four scene indices to the functions that
 * build their object trees.
 */
#include "scenes/Scenes.h"

#include "scenes/LanguageScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/Look.h"
#include "scenes/PlayScene.h"
#include "scenes/StartScene.h"

void RegisterScenes(engine::Engine& engine) {
  // Each scene fades in from the backdrop they all share.
  engine.sceneFadeSeconds = 0.15f;
  // A reference, so the assignments below change the engine's own cover; its two colours match the
  // gradient BuildCanvas gives the canvas.
  engine::DrawCommand& cover = engine.sceneCover;
  cover.rect = {0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
  cover.color = look::kBackgroundTop;
  cover.gradient = true;
  cover.colorBottom = look::kBackgroundBottom;
  engine.RegisterScene(kLanguageScene, BuildLanguageScene);
  engine.RegisterScene(kStartScene, BuildStartScene);
  engine.RegisterScene(kLevelSelectScene, BuildLevelSelectScene);
  engine.RegisterScene(kPlayScene, BuildPlayScene);
}
