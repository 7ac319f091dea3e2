/*
 * Back steps down by scene index: the index read in Start, less one, is loaded, and at kStartScene
 * or below the game quits.
 */
#include "menus/ApplicationExitAndroid.h"

#include "ads/AdMAnager.h"
#include "engine/Engine.h"
#include "state/SceneIndex.h"

void ApplicationExitAndroid::Start() {
  indexScene = engine::Engine::Get().ActiveSceneIndex();
}

bool ApplicationExitAndroid::OnBack() {
  engine::Engine& engine = engine::Engine::Get();
  if (indexScene <= kStartScene)
    engine.Quit();
  else
    engine.LoadScene(indexScene - 1);
  if (indexScene == kPlayScene) AdMAnager::instance.HideBanner();
  return true;
}
