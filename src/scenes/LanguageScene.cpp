/*
 * Lays out the language screen and wires its component; the choosing itself is left to
 * LanguageButton. A row of framed level pictures sits between the title tiles and a one-column
 * list. LanguageButton is created ahead of the list and then receives the list object, the
 * template for one button and four colours to work with.
 */
#include "scenes/LanguageScene.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "scenes/Look.h"
#include "scenes/ScreenBase.h"
#include "scenes/TitleTiles.h"
#include "scenes/Ui.h"
#include "text/LanguageButton.h"

using namespace engine;

namespace {

constexpr float kButtonWidth = 760;
constexpr float kButtonHeight = 132;

Template MakeLanguageTemplate() {
  return [] {
    auto button = std::make_unique<Object>("Language");
    button->size = {kButtonWidth, kButtonHeight};
    ui::Box(*button, look::kAccent, kButtonHeight / 2, true);
    Text& caption =
        ui::Label(*button, "Caption", 0, 3, kButtonWidth - 60, kButtonHeight, 62, look::kButtonInk);
    caption.wrap = false;
    button->Add<Button>();
    return button;
  };
}

}  // namespace

void BuildLanguageScene(Object& root) {
  Object& canvas = BuildCanvas(root);
  BuildTitleTiles(canvas, FromTop(210));
  for (int k = 0; k < 3; ++k) {
    // For k = 0, 1, 2 the frames centre on x = -330, 0 and 330, so 300-wide frames stand 30 apart.
    // Frame names count from 1 but level folders from 0: "Photo1" shows "Level_0/image/1".
    Object& frame = ui::Place(canvas, "Photo" + std::to_string(k + 1), -330.0f + 330.0f * k,
                              FromTop(470), 300, 225);
    ui::Box(frame, look::kCard, 28, true);
    ui::Icon(frame, "Picture", 0, 0, 280, 210, "Level_" + std::to_string(k) + "/image/1");
  }

  // The screen's component comes first, so the save file exists before anything reads it.
  auto& screen = canvas.CreateChild("LanguageSelect").Add<LanguageButton>();
  // Seven buttons fit the height: 7 * 132 + 6 * 22 = 1056 of 1060.
  Object& list = ui::Place(canvas, "Languages", 0, FromTop(1250), kButtonWidth, 1060);
  auto& grid = list.Add<GridLayout>();
  grid.cell = {kButtonWidth, kButtonHeight};
  grid.spacing = {0, 22};
  grid.columns = 1;
  screen.langTransform = &list;
  screen.langPrefab = MakeLanguageTemplate();
  screen.col = {Color::Rgb255(255, 112, 67), Color::Rgb255(38, 166, 154),
                Color::Rgb255(126, 87, 194), Color::Rgb255(240, 160, 0)};
  screen.indexcolor = 0;
  BuildSoundAndBackKey(canvas);
  BuildSaveStatusLine(canvas, true);
}
