/*
 * Lays out the start screen: title, photos, buttons and the reset dialog. BuildStartScene creates
 * the PlaySceneSettings component early and fills in its pointers to captions, reset button and
 * panel as those get built. Taps come later, through handlers that hold references to the
 * components, so a component must live as long as the handlers that use it.
 */
#include "scenes/StartScene.h"

#include "dialogs/ResetProgressPanelWindow.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "menus/ChooseScene.h"
#include "menus/PlaySceneSettings.h"
#include "scenes/Look.h"
#include "scenes/PanelLayout.h"
#include "scenes/ScreenBase.h"
#include "scenes/TitleTiles.h"
#include "scenes/Ui.h"
#include "state/SceneIndex.h"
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
  // choose is captured by reference because it belongs to the button, but forgetLanguage by value,
  // since the parameter is gone by the time of a tap.
  ui::OnTap(button, [&choose, forgetLanguage] {
    if (forgetLanguage)
      choose.OpenLangScene();
    else
      choose.OpenScene();
  });
  // The text size follows the height: a 100-high button gets 42. A fill with alpha below 1 takes
  // kInk instead of the button ink.
  Text& caption = ui::Label(button, "Caption", 0, 3, w - 40, h, h * 0.42f,
                            fill.a < 1 ? look::kInk : look::kButtonInk);
  caption.wrap = false;
  return caption;
}

// Tiles scattered faintly behind the photos, as on a table.
void BuildScatteredTiles(Object& canvas) {
  struct Scattered {
    float x, y;
    const char16_t* letters;
    size_t colour;
  };
  // x counts from the centre and y from the top of the screen; FromTop turns 90 into -870. The
  // last number is an index into the colour tables LetterTile reads.
  const Scattered scattered[] = {{-430, 90, u"GU", 0},
                                 {-440, 1250, u"WO", 6},
                                 {440, 1320, u"RD", 4},
                                 {-430, 1850, u"PH", 2},
                                 {430, 1862, u"OT", 5}};
  for (const Scattered& t : scattered) {
    Object& tile =
        LetterTile(canvas, "Scattered", t.x, FromTop(t.y), 170, 110, t.letters, t.colour, 60);
    tile.alpha = 0.28f;
  }
}

// The photo of the first level on top of a stack of two more, each in a white frame.
void BuildPhotoStack(Object& canvas) {
  // Built from the back of the stack to the front: Level_2 shifted left, Level_1 shifted right,
  // then Level_0 after the loop.
  const char* behind[] = {"Level_2/image/1", "Level_1/image/1"};
  const float offsets[] = {-96, 96};
  for (size_t i = 0; i < 2; ++i) {
    Object& card = ui::Place(canvas, "StackedPhoto", offsets[i], FromTop(760), 720, 540);
    ui::Box(card, look::kCard, 36, true);
    // Card and picture are both 4:3, so the white edge is 16 wide at the sides and 12 at top and
    // bottom (720 against 688, 540 against 516).
    ui::Icon(card, "Picture", 0, 0, 688, 516, behind[i]);
  }
  Object& photo = ui::Place(canvas, "Photo", 0, FromTop(830), 820, 615);
  ui::Box(photo, look::kCard, 40, true);
  ui::Icon(photo, "Picture", 0, 0, 784, 588, "Level_0/image/1");
}

// Both buttons leave through CloseWithAnim, while Close is the handler given to the close clip.
// The reset button must exist already, as the component keeps a pointer to it.
Object& BuildResetPanel(Object& canvas, Object& resetButton) {
  Object& panel = MakePanel(canvas, "ResetProgressPanel", 760);
  auto& component = panel.Add<ResetProgressPanelWindow>();
  AddCloseClip(panel, "ResetProgressPanel_close", [&component] { component.Close(); });
  component.ResetProgressPanel = &panel;
  component.ResetButton = &resetButton;
  Object& box = WindowOf(panel);
  component.topText = &ui::Label(box, "Title", 0, -270, 700, 110, 76, look::kInk);
  component.messageText = &ui::Label(box, "Text", 0, -40, 760, 300, 50, look::kInk);
  // The progress is cleared before the closing animation is started.
  component.okText =
      &ui::CaptionButton(box, "OkButton", 0, 240, 460, 130, look::kAccent, [&component] {
        component.ClearAllProgress();
        component.CloseWithAnim();
      });
  // Needs okText, so it has to follow the creation of the OK button.
  AddDialogKeys(panel, *component.okText);
  Object& close = ui::Place(box, "ResetClose", 390, -320, 96, 96);
  // A radius of 48 is half of the 96 side, which makes the button round.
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
  BuildTitleTiles(canvas, FromTop(300));
  BuildPhotoStack(canvas);

  // The change of language, at the top right, shows the language in use.
  Text& languageName = SceneButton(canvas, "ChangeLanguage", 330, FromTop(80), 360, 100,
                                   look::kPill, kLanguageScene, true);
  // The index is checked before the cast: a negative one, such as -1, would become a huge size_t
  // and read past the table. Outside the range the caption is left as built.
  if (Translation::languageindex >= 0 && Translation::languageindex < Translation::kLanguages)
    languageName.text = Translation::language[static_cast<size_t>(Translation::languageindex)];

  screen.playText = &SceneButton(canvas, "PlayButton", 0, FromTop(1390), 700, 200, look::kAccent,
                                 kLevelSelectScene, false);
  // Replaces the 84 that SceneButton derives from the height of 200.
  screen.playText->fontSize = 96;

  screen.ourGameText = &ui::CaptionButton(canvas, "OurGames", 0, FromTop(1590), 620, 120, kTeal,
                                          [&screen] { screen.OpenUrlAllOurGame(); });
  screen.resetText =
      &ui::CaptionButton(canvas, "ResetButton", 0, FromTop(1740), 620, 120, look::kSecondary,
                         [&screen] { screen.ShowResetPanelWindow(); });
  // CaptionButton returns the caption, so the button itself is reached as the parent of the
  // caption's object.
  Object& resetButton = *screen.resetText->GetObject().Parent();
  // Hidden when the screen is built; the screen and the reset panel both get a pointer to it.
  resetButton.SetActive(false);
  screen.ResetButton = &resetButton;
  screen.ResetProgressPanel = &BuildResetPanel(canvas, resetButton);
  BuildSoundAndBackKey(canvas);
  BuildSaveStatusLine(canvas);
}
