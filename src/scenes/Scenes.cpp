#include "scenes/Scenes.h"

#include "scenes/PlayScene.h"

void RegisterScenes(engine::Engine& engine) { engine.RegisterScene(kPlayScene, BuildPlayScene); }
