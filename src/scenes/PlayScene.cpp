/*
 * Builds the play screen: it places the objects, then links the components to one another through
 * plain pointers into the same tree. The logic components go on one controller object before the
 * visible parts exist, and their pointers are filled in as the top bar, photo, cards, field, tray
 * and dialogs are made. Taps reach the components through small handlers set here. Build order
 * matters throughout: it sets the order of start and of overlap, and several helpers look up
 * children that must already be there.
 */
#include "scenes/PlayScene.h"

#include "Settings.h"
#include "ads/AdMAnager.h"
#include "dialogs/DialogKeys.h"
#include "dialogs/LevelComletedPanelWindow.h"
#include "dialogs/RatePanelWindow.h"
#include "dialogs/ReglasPanelWindow.h"
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "hints/HintLogic.h"
#include "hints/HintPanelWindow.h"
#include "menus/AnimationInGame.h"
#include "menus/ApplicationExitAndroid.h"
#include "menus/TrueGameObject.h"
#include "play/AnswerTextPrefPanel.h"
#include "play/CreateButtonWithText.h"
#include "play/KeyboardPlay.h"
#include "play/MainLogic.h"
#include "scenes/CardTemplate.h"
#include "scenes/Look.h"
#include "scenes/PanelClips.h"
#include "scenes/PanelLayout.h"
#include "scenes/PlayFeedback.h"
#include "scenes/ScreenBase.h"
#include "scenes/SoundObjects.h"
#include "scenes/TileTemplate.h"
#include "scenes/Ui.h"
#include "sound/SoundButtonLogic.h"
#include "sound/SoundMain.h"
#include "sound/WinSound.h"

using namespace engine;
using ui::Label;
using ui::Place;

namespace {

// The parts of the bar that other components need later. The pointers own nothing; the objects
// belong to the canvas.
struct TopBar {
  Text* level;
  Text* coins;
  Object* hintButton;
};

TopBar BuildTopBar(Object& canvas, SoundMain& soundMain) {
  Object& bar = Place(canvas, "TopBar", 0, FromTop(75), kCanvasWidth, 150);

  // The sound switch, at the left.
  Object& soundButton = Place(bar, "SoundButton", -kCanvasWidth / 2 + 90, 0, 110, 110);
  ui::Box(soundButton, look::kPill, 55, true);
  Picture& soundIcon = ui::Icon(soundButton, "Icon", 0, 0, 76, 76, "ui/sound-on");
  auto& soundLogic = soundButton.Add<SoundButtonLogic>();
  soundLogic.soundbutton = &soundIcon;
  soundLogic.soundImage = {Engine::Get().GetAssets().LoadPicture("ui/sound-on"),
                           Engine::Get().GetAssets().LoadPicture("ui/sound-off")};
  // The new setting takes effect at once: the switch, then the click it allows.
  ui::OnTap(soundButton, [&soundLogic, &soundMain] {
    soundLogic.ButtonSounsActive();
    soundMain.SoundForButton();
  });

  Text& level = Label(bar, "levelindexText", -110, 4, 400, 100, 60, look::kInk);
  level.wrap = false;

  // The hint button and the balance, at the right.
  Object& hint = Place(bar, "HintButton", 170, 0, 110, 110);
  ui::Box(hint, look::kPill, 55, true);
  ui::Icon(hint, "Icon", 0, 0, 80, 80, "ui/hint");

  Object& coinsPill = Place(bar, "Coins", 385, 0, 250, 96);
  ui::Box(coinsPill, look::kPill, 48, true);
  ui::Icon(coinsPill, "Icon", -82, 0, 70, 70, "ui/coins");
  Text& coins = Label(coinsPill, "coinsText", 30, 3, 150, 90, 54, look::kInk);
  coins.wrap = false;
  return {&level, &coins, &hint};
}

// A panel offer: a tappable card with a headline, a sub-line and a price line.
struct Offer {
  Text* headline;
  Text* subline;
  Text* price;
  Button* button;
};

// Builds one row of the hint panel and returns its texts empty, for the panel's component to fill.
// The handler passed as chosen runs on a tap, and the returned button lets a key press the same
// offer.
Offer MakeOffer(Object& window, std::string name, float y, const std::string& icon,
                std::function<void()> chosen) {
  Object& offer = Place(window, std::move(name), 0, y, 800, 190);
  ui::Box(offer, look::kBackgroundTop, 40, false);
  Button& button = ui::OnTap(offer, std::move(chosen));
  ui::Icon(offer, "Icon", -310, 0, 120, 120, icon);
  // The lines end clear of the price; a longer one shrinks.
  Text& headline = Label(offer, "Headline", -35, -36, 390, 70, 54, look::kInk, Align::Left);
  // Both lines are 390 wide around x = -35, so they run from -230 to 160. The icon ends at -250
  // and the price box begins at 272 - 108 = 164; widening one of them means moving another.
  Text& subline = Label(offer, "Subline", -35, 34, 390, 56, 38, look::kInk, Align::Left);
  headline.wrap = subline.wrap = false;
  Object& priceBox = Place(offer, "Price", 272, 0, 216, 96);
  ui::Box(priceBox, look::kAccent, 48, true);
  Text& price = Label(priceBox, "CoinsText", 0, 3, 200, 90, 44, look::kButtonInk);
  price.wrap = false;
  // A price the balance does not reach shakes and blinks.
  auto& player = priceBox.Add<AnimationPlayer>();
  // The position keys swing around 272, the x at which the price box was placed above. Change the
  // two together, or the box will leap to the old place when the clip plays and stay there.
  player.AddClip(
      {"Price_refused",
       0.45f,
       {{"",
         Channel::PositionX,
         {{0, 272}, {0.06f, 292}, {0.15f, 252}, {0.24f, 288}, {0.33f, 262}, {0.45f, 272}}},
        {"", Channel::Alpha, {{0, 1}, {0.1f, 0.35f}, {0.2f, 1}, {0.3f, 0.35f}, {0.45f, 1}}}},
       {}});
  return {&headline, &subline, &price, &button};
}

// Builds the hint dialog and links it both ways: its offers call HintLogic and pass the result to
// the window component, and the hint button in the top bar opens it.
void BuildHintPanel(Object& canvas, HintLogic& hints, Object& hintButton) {
  Object& panel = MakePanel(canvas, "HintPanel", 880);
  auto& component = panel.Add<HintPanelWindow>();
  AddCloseClip(panel, "HintPanel_close", [&component] { component.Close(); });
  component.HintPanel = &panel;
  Object& box = WindowOf(panel);
  component.PanelText = &Label(box, "Title", 0, -345, 700, 110, 76, look::kInk);

  Object& close = Place(box, "HintClose", 385, -385, 96, 96);
  ui::Box(close, look::kSecondary, 48, true);
  Label(close, "Caption", 0, 2, 96, 96, 56, look::kButtonInk).text = u"\u2715";
  ui::OnTap(close, [&component] { component.CloseWithAnim(); });

  // The handlers outlive this function. Capturing with & works because component and hints are
  // themselves references to objects in the tree; a plain local captured this way would be gone by
  // the first tap. The number given to Answer is the offer's place in this array, and the loop
  // below uses the same order for the texts and the number keys, so a new or moved offer must
  // change in step.
  const Offer offers[] = {
      MakeOffer(box, "SmallHintOffer", -150, "ui/hint",
                [&] { component.Answer(0, hints.SmallHint(false)); }),
      MakeOffer(box, "BigHintOffer", 60, "ui/reveal-word",
                [&] { component.Answer(1, hints.BgHint()); }),
      MakeOffer(box, "ShuffleOffer", 270, "ui/shuffle",
                [&] { component.Answer(2, hints.Shuffle()); }),
  };
  // 1, 2 and 3 choose the offers; Space or H, which opened it, closes it again.
  auto& keys = panel.Add<DialogKeys>();
  keys.closeKeys = u" H";
  // Closing by key goes through CloseWithAnim, as the close button does, so that both ways play
  // the closing clip, whose last step calls Close.
  keys.close = [&component] { component.CloseWithAnim(); };
  for (size_t k = 0; k < 3; ++k) {
    component.BigText[k] = offers[k].headline;
    component.SmallText[k] = offers[k].subline;
    component.CoinsText[k] = offers[k].price;
    keys.choices.push_back(offers[k].button);
  }
  auto& opener = hintButton.Add<TrueGameObject>();
  opener.game = &panel;
  ui::OnTap(hintButton, [&opener] { opener.SetActiveObject(true); });
}

// Returns the panel still hidden, for MainLogic to hold. The OK button starts the animated close;
// the Close call that finishes it is tied to the end of the clip.
Object& BuildRulesPanel(Object& canvas) {
  Object& panel = MakePanel(canvas, "ReglasPanel", 900);
  auto& component = panel.Add<ReglasPanelWindow>();
  AddCloseClip(panel, "ReglasPanel_close", [&component] { component.Close(); });
  component.ReglasPanel = &panel;
  Object& box = WindowOf(panel);
  component.PanelText = &Label(box, "Title", 0, -340, 780, 110, 76, look::kInk);
  component.ReglationText = &Label(box, "Text", 0, -20, 760, 480, 46, look::kInk);
  component.okTet = &ui::CaptionButton(box, "OkButton", 0, 330, 420, 120, look::kAccent,
                                       [&component] { component.CloseWithAnim(); });
  // Comes after the button is made, because the keys find it through its caption.
  AddDialogKeys(panel, *component.okTet);
  return panel;
}

Object& BuildLevelCompletedPanel(Object& canvas) {
  Object& panel = MakePanel(canvas, "LevelComletedPanel", 760);
  auto& component = panel.Add<LevelComletedPanelWindow>();
  // Its animated close is the rules panel's clip, under that name.
  AddCloseClip(panel, "ReglasPanel_close", [&component] { component.Close(); });
  component.LevelComletedPanel = &panel;
  Object& box = WindowOf(panel);
  ui::Icon(box, "Star", 0, -200, 240, 240, "ui/star");
  component.bravoText = &Label(box, "bravoText", 0, 20, 800, 130, 84, look::kInk);
  component.bravoText->wrap = false;
  // Must follow the star, whose position it reads, and MakePanel, whose animation player it
  // extends. The clip also drives "bravoText" by that name.
  AddCelebration(panel);
  component.nextText = &ui::CaptionButton(box, "NextButton", 0, 250, 460, 130, look::kAccent,
                                          [&component] { component.CloseWithAnim(); });
  AddDialogKeys(panel, *component.nextText);
  return panel;
}

// Builds the dialog that asks for a rating. The first button opens the store page and closes the
// panel, the second just closes it.
Object& BuildRatePanel(Object& canvas) {
  Object& panel = MakePanel(canvas, "RatePanel", 820);
  auto& component = panel.Add<RatePanelWindow>();
  AddCloseClip(panel, "RatePanel_close", [&component] { component.Close(); });
  component.RatePanel = &panel;
  component.gpURL = settings::kStoreGameId;
  Object& box = WindowOf(panel);
  component.panelText = &Label(box, "Title", 0, -300, 780, 110, 76, look::kInk);
  component.fullText = &Label(box, "Text", 0, -70, 760, 300, 50, look::kInk);
  component.rateText =
      &ui::CaptionButton(box, "RateButton", 0, 150, 520, 120, look::kAccent, [&component] {
        component.OpenUrl();
        component.CloseWithAnim();
      });
  component.laterText = &ui::CaptionButton(box, "LaterButton", 0, 300, 520, 110, look::kSecondary,
                                           [&component] { component.CloseWithAnim(); });
  // Enter stands for the rate button here, not for the later button.
  AddDialogKeys(panel, *component.rateText);
  // Adds the delayed opening under the name "RatePanel_start", which is why the panel and its
  // player must be complete by now.
  HoldUntilCelebrated(panel);
  return panel;
}

// The stage photo, and the overlay its enlarged copy travels in.
void BuildPhoto(Object& canvas, AnswerTextPrefPanel& panel) {
  // With a height of 552 the photo runs from 229 to 781 below the top. The progress line ends at
  // 208 and the cards begin at 800, so there is about 20 to spare on either side.
  Object& foto = Place(canvas, "FotoLev", 0, FromTop(505), look::kPhotoWidth, look::kPhotoHeight);
  ui::Box(foto, {1, 1, 1, 1}, 0, true);
  ui::Frame(foto);
  foto.Add<Button>();
  auto& player = foto.Add<AnimationPlayer>();
  player.AddClip({"Foto_start",
                  0.3f,
                  {{"", Channel::Scale, {{0, 0.9f}, {0.3f, 1, Ease::OutBack}}},
                   {"", Channel::Alpha, {{0, 0}, {0.2f, 1, Ease::OutQuad}}}},
                  {}});

  Object& rest = Place(canvas, "bigImageposition", 0, 0, 0, 0);
  panel.bigImageposition = &rest.Add<Picture>();
  // Draws nothing, having no size and a clear colour. It is a mark at the canvas's centre, kept as
  // a Picture because the panel's pointer is of that type.
  panel.bigImageposition->color = {0, 0, 0, 0};

  Object& overlay = Place(canvas, "BigImagePanel", 0, 0, 0, 0);
  overlay.layer = Layer::Dialog;
  Object& big = Place(overlay, "bigimage", 0, 0, 1000, 750);  // with its frame, clear of the edges
  // At 1000 x 750 it has the same 4:3 shape as the 736 x 552 photo, so a picture fills both alike.
  panel.bigimage = &ui::Box(big, {1, 1, 1, 1}, 0, true);
  ui::Frame(big);
  big.Add<Button>();
  auto& hide = overlay.Add<AnimationInGame>();
  auto& zoom = overlay.Add<AnimationPlayer>();
  zoom.AddClip({"resizeImage_start",
                0.3f,
                {{"bigimage", Channel::Scale, {{0, 0}, {0.3f, 1, Ease::OutQuad}}}},
                {}});
  // The picture shrinks to a tenth, not to nothing; the call at the end of the clip then hides it.
  // The track's path starts at the overlay, which holds the player, so the child has to keep the
  // name "bigimage".
  zoom.AddClip({"resizeImage_end",
                0.25f,
                // Tapped while still growing, it shrinks from the size it has reached.
                {{"bigimage", Channel::Scale, {{0, 1}, {0.25f, 0.1f, Ease::InQuad}}, true}},
                {{0.25f, [&hide] { hide.HideObject(); }}}});
  overlay.SetActive(false);

  panel.FotoLev = &foto;
  panel.BigImagePanel = &overlay;
}

// The watch-video button beside the photo, laid out hidden, with its pop-in.
Object& BuildVideoButton(Object& canvas, AdMAnager& ads) {
  // Spans x from 402 to 522: clear of the photo, whose right edge is at 368, and within the
  // canvas, which ends at 540.
  Object& button = Place(canvas, "VideoButton", 462, FromTop(300), 120, 150);
  ui::Box(button, look::kAccent, 44, true);
  ui::Icon(button, "Icon", 0, -16, 80, 80, "ui/watch-video");
  Label(button, "Reward", 0, 46, 120, 50, 40, look::kButtonInk).text = u"+15";
  ui::OnTap(button, [&ads] { ads.ShowVideoAD(); });
  button.Add<AnimationPlayer>().AddClip(
      {"ADSButton_start",
       0.35f,
       {{"", Channel::Scale, {{0, 0.2f}, {0.35f, 1, Ease::OutBack}}},
        {"", Channel::Alpha, {{0, 0}, {0.2f, 1, Ease::OutQuad}}}},
       {}});
  button.SetActive(false);
  return button;
}

}  // namespace

// Assembles the whole screen under root. Anything handed over as a pointer has to be made before
// the line that takes it, so moving a block can leave a component with nothing to work on.
void BuildPlayScene(Object& root) {
  Object& canvas = BuildCanvas(root);

  const SoundObjects sound = BuildSoundObjects(canvas);
  // Created ahead of the field box, so the play loop comes before the wrong-word cue in the tree.
  // The cue counts on that: a text that solves a word is cleared before the cue looks at it.
  Object& controller = canvas.CreateChild("Controller");
  // Components start in the order added: the play loop builds the word list the panel reads.
  auto& logic = controller.Add<MainLogic>();
  auto& tiles = controller.Add<CreateButtonWithText>();
  auto& panel = controller.Add<AnswerTextPrefPanel>();
  auto& hints = controller.Add<HintLogic>();
  auto& keyboard = controller.Add<KeyboardPlay>();
  keyboard.tiles = &tiles;
  keyboard.logic = &logic;
  auto& win = controller.Add<WinSound>();
  // The capture binds straight to the audio source, not to the local sound struct, which ends with
  // this function while the action remains.
  win.sou.actions.push_back([&source = *sound.win] { source.Play(); });
  auto& ads = controller.Add<AdMAnager>();

  const TopBar bar = BuildTopBar(canvas, *sound.main);
  logic.levelindexText = bar.level;
  logic.coinsText = bar.coins;

  Text& progress = Label(canvas, "progresText", 0, FromTop(178), 900, 60, 44, look::kInk);
  progress.wrap = false;
  logic.progresText = &progress;

  BuildPhoto(canvas, panel);

  // Two columns of 500 with a gap of 24 take 1024 of the 1030 width, and two rows take 84 + 18 +
  // 84 = 186 of the 200 height.
  Object& cards = Place(canvas, "Cards", 0, FromTop(900), 1030, 200);
  auto& cardGrid = cards.Add<GridLayout>();
  cardGrid.cell = {look::kCardWidth, look::kCardHeight};
  cardGrid.spacing = {24, 18};
  cardGrid.columns = 2;
  panel.trText = &cards;
  panel.prText = MakeCardTemplate();

  // The assembled word, in a pill above the tray; a long word shrinks to stay clear of the ends.
  const float pillWidth = 900, pillHeight = 110;
  Object& fieldBox = Place(canvas, "Field", 0, FromTop(1085), pillWidth, pillHeight);
  ui::Box(fieldBox, look::kFieldBack, pillHeight / 2, true);
  Text& field =
      Label(fieldBox, "fildWords", 0, 0, pillWidth - pillHeight, pillHeight, 72, look::kInk);
  field.wrap = false;
  // Called once the box is placed, since the shake is built around its present x.
  AddWrongWordCue(fieldBox, field, logic);
  // Typed letters that wait for a tile, faint under the field.
  Text& waiting = Label(canvas, "typedText", 0, FromTop(1163), 400, 48, 42, look::kSecondary);
  waiting.wrap = false;
  keyboard.waitingText = &waiting;

  // Holds four rows of five tiles: 5 * 190 + 4 * 14 = 1006 of 1010 across and 4 * 120 + 3 * 14 =
  // 522 of 530 down. Larger tiles or gaps need a larger tray.
  Object& tray = Place(canvas, "Tray", 0, FromTop(1450), 1010, 530);
  auto& grid = tray.Add<GridLayout>();
  grid.cell = {look::kTileWidth, look::kTileHeight};
  grid.spacing = {look::kTileGap, look::kTileGap};
  grid.columns = 5;
  grid.glideSeconds = 0.15f;  // tiles glide to a new place in the tray

  logic.coinCounter = &AddCoinCounter(canvas, *bar.coins);  // coins fly over the tray

  // The same tray object goes to the tile maker, the play loop and the hints, so they work on one
  // set of tiles; the field is likewise shared by the tile maker and the play loop.
  tiles.trText = &tray;
  tiles.prText = MakeTileTemplate();
  tiles.field = &field;
  logic.panelfortiles = &tray;
  logic.fildWords = &field;
  hints.tile = &tray;

  // Panels, from the bottom: the rate panel lies over the level-completed panel.
  BuildHintPanel(canvas, hints, *bar.hintButton);
  keyboard.hintButton = bar.hintButton->Get<Button>();
  logic.ReglasPanel = &BuildRulesPanel(canvas);
  logic.LevelComletedPanel = &BuildLevelCompletedPanel(canvas);
  logic.RatePanel = &BuildRatePanel(canvas);
  // Filled before the short-coins line is added, because that line is given the first of these
  // buttons.
  ads.VIDEOButtons = {&BuildVideoButton(canvas, ads)};
  // BuildHintPanel returns nothing, so the panel is found by its name, which must match the one
  // used there.
  Object& hintPanel = *canvas.FindPath("HintPanel");
  AddCoinsShortLine(hintPanel, *hintPanel.Get<HintPanelWindow>(), *ads.VIDEOButtons[0]);
  canvas.CreateChild("BackKey").Add<ApplicationExitAndroid>();
  BuildSaveStatusLine(canvas);
}
