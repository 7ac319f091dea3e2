#include "scenes/ScreenBase.h"

#include "content/InstalledLevels.h"
#include "engine/AssetIndex.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "menus/ApplicationExitAndroid.h"
#include "scenes/Look.h"
#include "scenes/SoundObjects.h"
#include "scenes/Ui.h"

using namespace engine;

Object& BuildCanvas(Object& root) {
  Object& canvas =
      ui::Place(root, "Canvas", kCanvasWidth / 2, kCanvasHeight / 2, kCanvasWidth, kCanvasHeight);
  auto& background = canvas.Add<Picture>();
  background.color = look::kBackgroundTop;
  background.gradientBottom = look::kBackgroundBottom;
  background.backdrop = true;
  return canvas;
}

void BuildSoundAndBackKey(Object& canvas) {
  BuildSoundObjects(canvas);
  canvas.CreateChild("BackKey").Add<ApplicationExitAndroid>();
}

int InstalledLevelCount() {
  return InstalledLevels(Engine::Get().GetPlatform().AssetFiles());
}
