/*
 * Two button actions load the scene in sceneindex; one of them first stores -1 as the saved
 * language.
 */
#include "menus/ChooseScene.h"

#include "ads/AdMAnager.h"
#include "engine/Engine.h"
#include "state/SceneIndex.h"

void ChooseScene::OpenScene() {
  if (sceneindex == kPlayScene) AdMAnager::instance.HideBanner();
  engine::Engine::Get().LoadScene(sceneindex);
}

void ChooseScene::OpenLangScene() {
  saves.LoadSave();
  saves.lanindex = -1;
  saves.ValueSave();
  engine::Engine::Get().LoadScene(sceneindex);
}
