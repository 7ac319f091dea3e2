#include "scenes/StartScene.h"

#include "dialogs/ResetProgressPanelWindow.h"
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "menus/ChooseScene.h"
#include "menus/PlaySceneSettings.h"
#include "menus/SceneIndex.h"
#include "scenes/Look.h"
#include "scenes/PanelLayout.h"
#include "scenes/ScreenBase.h"
#include "scenes/Ui.h"
#include "state/Translation.h"

using namespace engine;

namespace {

constexpr Color kTeal = Color::Rgb255(38, 166, 154);

// A rounded button with a caption that loads a scene through its ChooseScene; returns the caption.
Text& SceneButton(Object& parent, std::string name, float x, float y, float w, float h, Color fill,
                  int scene, bool forgetLanguage) {
  Object& button = ui::Place(parent, std::move(name), x, y, w, h);
  ui::Box(button, fill, h / 2, true);
  auto& choose = button.Add<ChooseScene>();
  choose.sceneindex = scene;
  ui::OnTap(button, [&choose, forgetLanguage] {
    if (forgetLanguage)
      choose.OpenLangScene();
    else
      choose.OpenScene();
  });
  Text& caption = ui::Label(button, "Caption", 0, 3, w - 40, h, h * 0.42f,
                            fill.a < 1 ? look::kInk : look::kButtonInk);
  caption.wrap = false;
  return caption;
}

// A letter tile as the tray shows a selected one: a fill of the tables' colours, its border, and
// a white label with a dark edge.
Object& LetterTile(Object& parent, std::string name, float x, float y, float w, float h,
                   std::u16string letters, size_t colour, float fontSize) {
  Object& tile = ui::Place(parent, std::move(name), x, y, w, h);
  Picture& face = ui::Box(tile, Translation::fullImCol[colour], h * 0.25f, true);
  auto& border = tile.Add<Outline>();
  border.effectColor = Translation::borderImCol[colour];
  border.width = h * 0.035f;
  face.color = Translation::fullImCol[colour];
  Text& label = ui::Label(tile, "Letters", 0, 3, w - 24, h, fontSize, {1, 1, 1, 1});
  label.text = std::move(letters);
  label.wrap = false;
  label.outlineColor = Translation::borderImCol[colour];
  label.outlineWidth = fontSize * 0.06f;
  return tile;
}

// The game's name spelled in its own two-letter tiles, each popping in after the one before.
void BuildTitle(Object& canvas) {
  Object& title = ui::Place(canvas, "Title", 0, FromTop(300), 980, 220);
  const std::u16string pieces[] = {u"PI", u"CT", u"IL", u"E"};
  const float w = 214, h = 158, gap = 20, lift[] = {-14, 10, -6, 14};
  for (size_t i = 0; i < std::size(pieces); ++i) {
    const float x = (static_cast<float>(i) - 1.5f) * (w + gap);
    Object& tile = LetterTile(title, "TitleTile", x, lift[i], w, h, pieces[i], i * 2 + 1, 104);
    const float at = 0.08f * static_cast<float>(i);
    tile.Add<AnimationPlayer>().AddClip(
        {"Title_start",
         at + 0.35f,
         {{"", Channel::Scale, {{0, 0}, {at, 0}, {at + 0.35f, 1, Ease::OutBack}}}},
         {}});
    tile.Get<AnimationPlayer>()->autoPlay = "Title_start";
  }
}

// Tiles scattered faintly behind the photos, as on a table.
void BuildScatteredTiles(Object& canvas) {
  struct Scattered {
    float x, y;
    const char16_t* letters;
    size_t colour;
  };
  const Scattered scattered[] = {{-430, 90, u"GU", 0},
                                 {-462, 1250, u"WO", 6},
                                 {462, 1320, u"RD", 4},
                                 {-445, 1850, u"PH", 2},
                                 {445, 1865, u"OT", 5}};
  for (const Scattered& t : scattered) {
    Object& tile =
        LetterTile(canvas, "Scattered", t.x, FromTop(t.y), 170, 110, t.letters, t.colour, 60);
    tile.alpha = 0.28f;
  }
}

// The photo of the first level on top of a stack of two more, each in a white frame.
void BuildPhotoStack(Object& canvas) {
  const char* behind[] = {"Level_2/image/1", "Level_1/image/1"};
  const float offsets[] = {-96, 96};
  for (size_t i = 0; i < 2; ++i) {
    Object& card = ui::Place(canvas, "StackedPhoto", offsets[i], FromTop(760), 720, 540);
    ui::Box(card, look::kCard, 36, true);
    ui::Icon(card, "Picture", 0, 0, 688, 516, behind[i]);
  }
  Object& photo = ui::Place(canvas, "Photo", 0, FromTop(830), 820, 615);
  ui::Box(photo, look::kCard, 40, true);
  ui::Icon(photo, "Picture", 0, 0, 784, 588, "Level_0/image/1");
}

Object& BuildResetPanel(Object& canvas, Object& resetButton) {
  Object& panel = MakePanel(canvas, "ResetProgressPanel", 760);
  auto& component = panel.Add<ResetProgressPanelWindow>();
  AddCloseClip(panel, "ResetProgressPanel_close", [&component] { component.Close(); });
  component.ResetProgressPanel = &panel;
  component.ResetButton = &resetButton;
  Object& box = WindowOf(panel);
  component.topText = &ui::Label(box, "Title", 0, -270, 700, 110, 76, look::kInk);
  component.messageText = &ui::Label(box, "Text", 0, -40, 760, 300, 50, look::kInk);
  component.okText =
      &ui::CaptionButton(box, "OkButton", 0, 240, 460, 130, look::kAccent, [&component] {
        component.ClearAllProgress();
        component.CloseWithAnim();
      });
  AddDialogKeys(panel, *component.okText);
  Object& close = ui::Place(box, "ResetClose", 390, -320, 96, 96);
  ui::Box(close, look::kSecondary, 48, true);
  ui::Label(close, "Caption", 0, 2, 96, 96, 56, look::kButtonInk).text = u"\u2715";
  ui::OnTap(close, [&component] { component.CloseWithAnim(); });
  return panel;
}

}  // namespace

void BuildStartScene(Object& root) {
  Object& canvas = BuildCanvas(root);
  auto& screen = canvas.CreateChild("StartScreen").Add<PlaySceneSettings>();
  screen.indexLevel = InstalledLevelCount();

  BuildScatteredTiles(canvas);
  BuildTitle(canvas);
  BuildPhotoStack(canvas);

  // The change of language, at the top right, shows the language in use.
  Text& languageName = SceneButton(canvas, "ChangeLanguage", 330, FromTop(80), 360, 100,
                                   look::kPill, kLanguageScene, true);
  if (Translation::languageindex >= 0 && Translation::languageindex < Translation::kLanguages)
    languageName.text = Translation::language[static_cast<size_t>(Translation::languageindex)];

  screen.playText = &SceneButton(canvas, "PlayButton", 0, FromTop(1390), 700, 200, look::kAccent,
                                 kLevelSelectScene, false);
  screen.playText->fontSize = 96;

  screen.ourGameText = &ui::CaptionButton(canvas, "OurGames", 0, FromTop(1590), 620, 120, kTeal,
                                          [&screen] { screen.OpenUrlAllOurGame(); });
  screen.resetText =
      &ui::CaptionButton(canvas, "ResetButton", 0, FromTop(1740), 620, 120, look::kSecondary,
                         [&screen] { screen.ShowResetPanelWindow(); });
  Object& resetButton = *screen.resetText->GetObject().Parent();
  resetButton.SetActive(false);
  screen.ResetButton = &resetButton;
  screen.ResetProgressPanel = &BuildResetPanel(canvas, resetButton);
  BuildSoundAndBackKey(canvas);
}
