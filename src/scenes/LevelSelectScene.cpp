/*
 * Lays out the level select: a top bar with the back button and title, and below it a scrolling
 * two-column grid. LevelBuild gets the level count, the grid's object, the scroll view and a
 * template for one level button. The template records its own parts in a LevelPrefabComponent, so
 * that code filling a cell reaches the picture, lock, mark, caption and bar without searching by
 * name.
 */
#include "scenes/LevelSelectScene.h"

#include "engine/Engine.h"
#include "engine/ScrollView.h"
#include "engine/Widgets.h"
#include "menus/ChooseScene.h"
#include "menus/LevelBuild.h"
#include "menus/LevelPrefabComponent.h"
#include "scenes/Look.h"
#include "scenes/ScreenBase.h"
#include "scenes/Ui.h"
#include "state/SceneIndex.h"

using namespace engine;

namespace {

constexpr float kCardWidth = 480;
constexpr float kCardHeight = 470;
constexpr float kThumbWidth = 432;
constexpr float kThumbHeight = 324;
constexpr float kBarHeight = 170;

// A level button: the thumbnail with the lock over it (hidden) and the done mark at its corner
// (hidden), the caption and the bar of solved words.
Template MakeLevelTemplate() {
  // Looked up once for all the cells.
  const Sprite done = Engine::Get().GetAssets().LoadPicture("ui/done");
  const Sprite lockIcon = Engine::Get().GetAssets().LoadPicture("ui/lock");
  // The sprites are captured by value because the template is called after this function has
  // returned.
  return [done, lockIcon] {
    auto button = std::make_unique<Object>("Level");
    button->size = {kCardWidth, kCardHeight};
    ui::Box(*button, look::kCard, 40, true);
    auto& record = button->Add<LevelPrefabComponent>();
    button->Add<Button>();
    // Offsets run from the card's centre with y downwards: -235 + 24 + 162 = -49, which leaves 24
    // above the thumbnail, the same as at its sides, (480 - 432) / 2. The lock uses the same place
    // and size so that it covers the picture exactly.
    const float thumbY = -kCardHeight / 2 + 24 + kThumbHeight / 2;
    Object& thumb = ui::Place(*button, "fullImage", 0, thumbY, kThumbWidth, kThumbHeight);
    record.fullImage = &thumb.Add<Picture>();
    record.fullImage->color = {1, 1, 1, 1};
    Object& lock = ui::Place(*button, "lockIm", 0, thumbY, kThumbWidth, kThumbHeight);
    record.lockIm = &ui::Box(lock, Color::Rgb255(250, 244, 240, 215), 0);
    ui::Icon(lock, "Icon", 0, 0, 120, 120, lockIcon);
    lock.SetActive(false);
    // Centred at (176, -171), the 100-wide mark reaches 10 past the thumbnail's top and right
    // edges but stays inside the card.
    Object& check =
        ui::Place(*button, "check", kThumbWidth / 2 - 40, thumbY - kThumbHeight / 2 + 40, 100, 100);
    record.check = &check.Add<Picture>();
    record.check->sprite = done;
    record.check->color = {1, 1, 1, 1};
    record.check->preserveAspect = true;
    check.SetActive(false);
    record.levelText =
        &ui::Label(*button, "levelText", 0, kCardHeight / 2 - 78, kThumbWidth, 64, 50, look::kInk);
    record.levelText->wrap = false;
    Object& bar = ui::Place(*button, "slider", 0, kCardHeight / 2 - 30, kThumbWidth - 40, 20);
    record.slider = &bar.Add<Slider>();
    return button;
  };
}

}  // namespace

void BuildLevelSelectScene(Object& root) {
  Object& canvas = BuildCanvas(root);
  auto& screen = canvas.CreateChild("LevelSelect").Add<LevelBuild>();
  screen.colLevel = InstalledLevelCount();

  Object& top = ui::Place(canvas, "TopBar", 0, FromTop(kBarHeight / 2), kCanvasWidth, kBarHeight);
  Object& back = ui::Place(top, "BackButton", -kCanvasWidth / 2 + 90, 0, 110, 110);
  ui::Box(back, look::kPill, 55, true);
  ui::Label(back, "Caption", -3, -4, 110, 110, 80, look::kInk).text = u"\u2039";
  auto& toStart = back.Add<ChooseScene>();
  toStart.sceneindex = kStartScene;
  // The handler refers to a component on the same button, so the two live equally long.
  ui::OnTap(back, [&toStart] { toStart.OpenScene(); });
  screen.chooseLevel = &ui::Label(top, "chooseLevel", 0, 4, 700, 120, 72, look::kInk);
  screen.chooseLevel->wrap = false;

  // The list takes what the bar leaves: 1920 - 170 = 1750 high, centred 170 + 875 = 1045 from the
  // top, so it ends at the canvas's bottom edge.
  const float listHeight = kCanvasHeight - kBarHeight;
  Object& view = ui::Place(canvas, "Levels", 0, FromTop(kBarHeight + listHeight / 2), kCanvasWidth,
                           listHeight);
  auto& scroll = view.Add<ScrollView>();
  Object& content = ui::Place(view, "Content", 0, 0, kCanvasWidth, listHeight);
  scroll.content = &content;
  auto& grid = content.Add<GridLayout>();
  // Two columns need 480 + 40 + 480 = 1000 of the canvas's 1080.
  grid.cell = {kCardWidth, kCardHeight};
  grid.spacing = {40, 40};
  grid.columns = 2;
  screen.Tlevel = &content;
  screen.PrLevel = MakeLevelTemplate();
  screen.list = &scroll;
  BuildSoundAndBackKey(canvas);
  BuildSaveStatusLine(canvas);
}
