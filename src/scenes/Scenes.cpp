/*
 * Pairs each scene index with the function that builds that scene, so opening a scene by index
 * needs no knowledge of its builder.
 */
#include "scenes/Scenes.h"

#include "scenes/LanguageScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/PlayScene.h"
#include "scenes/StartScene.h"

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kLanguageScene, BuildLanguageScene);
  engine.RegisterScene(kStartScene, BuildStartScene);
  engine.RegisterScene(kLevelSelectScene, BuildLevelSelectScene);
  engine.RegisterScene(kPlayScene, BuildPlayScene);
}
