/*
 * Adds the play screen's moving responses to objects the scene has already placed: the shake of a
 * wrong word, the coin counter, the notice of missing coins and the celebration. Each function
 * attaches components or clips to what it is given and finds some parts by child name, so the
 * layout has to exist first. The components then play the clips by the names they share with this
 * code.
 */
#include "scenes/PlayFeedback.h"

#include "dialogs/Celebration.h"
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "hints/HintPanelWindow.h"
#include "play/CoinCounter.h"
#include "play/WrongWordCue.h"
#include "scenes/Look.h"
#include "scenes/PanelClips.h"
#include "scenes/Ui.h"

using namespace engine;

void AddWrongWordCue(Object& fieldBox, Text& field, MainLogic& logic) {
  auto& player = fieldBox.Add<AnimationPlayer>();
  // The keys below are absolute positions around this x, so the box must be in its final place
  // before the call; moved later, it would jump back here at the first shake.
  const float x = fieldBox.localPosition.x;
  // One shake, quick and damped, as a head shakes no.
  player.AddClip({WrongWordCue::kClip,
                  0.4f,
                  {{"",
                    Channel::PositionX,
                    {{0, x},
                     {0.05f, x - 26, Ease::OutQuad},
                     {0.13f, x + 22, Ease::InOutQuad},
                     {0.21f, x - 14, Ease::InOutQuad},
                     {0.29f, x + 7, Ease::InOutQuad},
                     {0.4f, x, Ease::InOutQuad}}}},
                  {}});
  auto& cue = fieldBox.Add<WrongWordCue>();
  cue.logic = &logic;
  cue.field = &field;
  cue.shake = &player;
}

CoinCounter& AddCoinCounter(Object& canvas, Text& coins) {
  Object& label = coins.GetObject();
  // Expects the label to be a direct child of the pill, and the pill to have an "Icon" child,
  // which becomes the coins' target. The second text copies the label's place and style, so that
  // it shows in the same spot.
  Object& pill = *label.Parent();
  Object& shown = pill.CreateChild("CoinsShown");
  shown.localPosition = label.localPosition;
  shown.size = label.size;
  Text& figure = shown.Add<Text>();
  figure.fontSize = coins.fontSize;
  figure.color = coins.color;
  figure.align = coins.align;
  figure.wrap = coins.wrap;
  auto& pop = pill.Add<AnimationPlayer>();
  pop.AddClip(
      {CoinCounter::kLandClip,
       0.18f,
       {{"", Channel::Scale, {{0, 1}, {0.06f, 1.1f, Ease::OutQuad}, {0.18f, 1, Ease::InOutQuad}}}},
       {}});
  // Made as a new child of the canvas at the time of the call, hence the need to build first what
  // the coins cross.
  auto& counter = canvas.CreateChild("CoinFlight").Add<CoinCounter>();
  counter.total = &coins;
  counter.figure = &figure;
  counter.target = pill.FindPath("Icon");
  counter.pop = &pop;
  counter.coin = Engine::Get().GetAssets().LoadPicture("ui/coins");
  return counter;
}

void AddCoinsShortLine(Object& panel, HintPanelWindow& window, Object& videoButton) {
  // For the 880-high hint window y is 440 + 110 = 550; the line is 150 high, so it starts at 475,
  // 35 below the window's edge.
  const float y = panel.FindPath("Window")->size.y / 2 + 110;
  Object& line = ui::Place(panel, "ShortCoins", 0, y, 860, 150);
  ui::Box(line, look::kInk, 44, true);
  Text& text = ui::Label(line, "Text", 0, 2, 800, 140, 44, look::kButtonInk);
  text.wrap = false;
  auto& player = line.Add<AnimationPlayer>();
  // Fully visible from 0.15 to 1.75 s. The call at the end switches the line off again, so it does
  // not stay in the tree as an active, clear object.
  player.AddClip({HintPanelWindow::kShortClip,
                  2.0f,
                  {{"", Channel::Alpha, {{0, 0}, {0.15f, 1, Ease::OutQuad}, {1.75f, 1}, {2.0f, 0}}},
                   {"", Channel::Scale, {{0, 0.9f}, {0.25f, 1, Ease::OutBack}}}},
                  {{2.0f, [&line] { line.SetActive(false); }}}});
  line.SetActive(false);
  window.ShortCoins = &line;
  window.shortText = &text;
  window.videoButton = &videoButton;
}

void AddCelebration(Object& panel) {
  const Object& star = *panel.FindPath("Window/Star");
  // The star's position is relative to the window, yet it serves here for a child of the panel:
  // the window is centred on the panel at (0, 0), so both give the same point. Moving the window
  // would part the burst from the star.
  Object& burst = ui::Place(panel, "Celebration", star.localPosition.x, star.localPosition.y, 0, 0);
  auto& celebration = burst.Add<Celebration>();
  celebration.star = Engine::Get().GetAssets().LoadPicture("ui/star");
  celebration.colors = {look::kAccent,
                        Color::Rgb255(255, 196, 0),
                        Color::Rgb255(38, 166, 154),
                        Color::Rgb255(92, 140, 255),
                        Color::Rgb255(236, 72, 153),
                        Color::Rgb255(120, 200, 80)};
  // Uses the name MakePanel gave the plain opening, here "LevelComletedPanel_start", so the
  // opening keeps one name whichever panel it belongs to.
  panel.Get<AnimationPlayer>()->AddClip(
      CelebrationOpenClip(panel.Name() + "_start", [&celebration] { celebration.Burst(); }));
}

void HoldUntilCelebrated(Object& panel) {
  panel.catchesWhileClear = true;
  // The hold is taken from the celebration's own length, so a longer celebration delays this panel
  // by as much.
  panel.Get<AnimationPlayer>()->AddClip(
      HeldOpenClip(panel.Name() + "_start", Celebration::kSeconds));
}
