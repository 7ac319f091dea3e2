/*
 * Builds the parts screens have in common: the backdrop canvas, the sounds with the back key, and
 * the warning line for unsaved progress. BuildCanvas comes first, because the other builders hang
 * their objects under the canvas it returns.
 */
#include "scenes/ScreenBase.h"

#include "content/InstalledLevels.h"
#include "engine/AssetIndex.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "menus/ApplicationExitAndroid.h"
#include "menus/SaveStatusLine.h"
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

void BuildSaveStatusLine(Object& canvas, bool everyLanguage) {
  auto& status = canvas.CreateChild("SaveStatus").Add<SaveStatusLine>();
  // At the foot of the screen, over the banner strip of the play screen, clear of what is played.
  Object& line = ui::Place(canvas, "NotSaved", 0, FromTop(1848), 1040, 118);
  // FromTop(1848) is 888, so the 118-high line spans 829 to 947, just inside the bottom edge at
  // 960.
  line.layer = Layer::Ad;
  ui::Box(line, look::kWarning, 36, true);
  Text& text = ui::Label(line, "Text", 0, 0, 980, 110, 38, look::kButtonInk);
  // The line starts hidden. The component sits on the separate SaveStatus object, so hiding the
  // line does not deactivate it.
  line.SetActive(false);
  status.line = &line;
  status.text = &text;
  status.everyLanguage = everyLanguage;
}

int InstalledLevelCount() {
  return InstalledLevels(Engine::Get().GetPlatform().AssetFiles());
}
