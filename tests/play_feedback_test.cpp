/*
 * Checks how the play screen answers the player: the cue for a wrong word, coins on their way to
 * the counter, the refusal of a hint that costs too much, and the rate panel's late appearance.
 * The first test runs IsWrongWord over a table of plain values. The others open a level on the
 * PlayScreen fixture, tap tiles or buttons, move time on with Seconds or Frames, and read the
 * widgets back by name. After Open they let 1.5 seconds pass, so that the first tap meets tiles
 * that have stopped moving.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/Celebration.h"
#include "engine/AnimationPlayer.h"
#include "engine/Widgets.h"
#include "hints/HintLogic.h"
#include "hints/HintPanelWindow.h"
#include "play/CoinCounter.h"
#include "play/CreateButtonWithText.h"
#include "play/PrefabComponents.h"
#include "play/WrongWordCue.h"
#include "state/SaveValue.h"
#include "support/PlayScreen.h"

namespace {

TEST(WrongWord, IsATextThatMatchesNoWordAndThatNoUnsolvedCardOutgrows) {
  const std::vector<std::u16string> words = {u"CAT", u"DOG", u"SUN", u"MOON"};
  // Each card pairs a length with whether it is solved. The longest unsolved one here has four
  // letters, so MOSU can be wrong while MOO may still grow.
  const std::vector<CardLength> cards = {{3, false}, {3, false}, {3, false}, {4, false}};
  struct Case {
    const char* what;
    std::u16string field;
    std::vector<std::u16string> unsolved;
    std::vector<CardLength> cards;
    bool wrong;
  };
  // SUCA shows which cards count. With the six-letter card solved, the longest unsolved card has
  // three letters, and four is past it: wrong. With that card unsolved, four letters may still
  // grow to six: not wrong. Without cards there is no length to reach, so nothing is wrong yet.
  const Case cases[] = {
      {"the longest card's length reached, no match", u"MOSU", words, cards, true},
      {"past every card", u"SUNMO", words, cards, true},
      {"a match", u"MOON", words, cards, false},
      {"a shorter text", u"MOO", words, cards, false},
      {"nothing assembled", u"", words, cards, false},
      {"only a solved card is longer",
       u"SUCA",
       {u"CAT", u"DOG", u"SUN"},
       {{3, false}, {3, false}, {3, false}, {6, true}},
       true},
      {"an unsolved card is longer",
       u"SUCA",
       {u"CAT", u"DOG", u"SUN", u"GARDEN"},
       {{3, false}, {3, false}, {3, false}, {6, false}},
       false},
      {"no card of the stage stands yet", u"SUCA", words, {}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWrongWord(c.field, c.unsolved, c.cards), c.wrong) << c.what;
}

using PlayFeedback = PlayScreen;

// The cue goes by changes of length: CASU gives the first, CASUN the second, CASU again the third.
// CA is shorter than MOON and CAT is a match, so neither adds one.
TEST_F(PlayFeedback, AWrongWordShakesTheFieldAndTurnsItRedOnceForEachLengthItReaches) {
  Open({u"cat",  u"dog",  u"sun",  u"moon", u"tree", u"fish", u"bird", u"frog", u"milk", u"cake",
        u"soup", u"rice", u"ship", u"boat", u"car",  u"bus",  u"rose", u"lily", u"oak",  u"pine"});
  Seconds(1.5);  // the opening shuffle has ended
  // Piece 0 holds a word's first two letters and piece 1 the next, so cat is CA and T. A missing
  // tile throws, because the lambda returns a reference and has no null to give.
  auto tile = [&](int word, int piece) -> engine::Object& {
    for (engine::Object* t : tiles().ListGame)
      if (const auto* r = t->Get<PrefabComponents>(); r->index == word && r->hintindex == piece)
        return *t;
    throw std::runtime_error("no such tile");
  };
  engine::Object& fieldBox = Named("Field");
  auto& cue = *fieldBox.Get<WrongWordCue>();
  engine::Text& field = *Named("fildWords").Get<engine::Text>();
  // Taken before the first tap, so that the later comparison is with the field's resting colour.
  const engine::Color ink = field.color;

  Tap(tile(0, 0));  // CA
  Tap(tile(2, 0));  // SU: four letters, as long as MOON
  EXPECT_EQ(field.text, u"CASU");
  EXPECT_EQ(cue.Cues(), 1);
  EXPECT_EQ(fieldBox.Get<engine::AnimationPlayer>()->Playing(), WrongWordCue::kClip);
  EXPECT_GT(field.color.r, ink.r + 0.5f);  // red
  Seconds(0.3);
  EXPECT_EQ(cue.Cues(), 1) << "once for the length, not once a frame";
  Seconds(0.5);
  EXPECT_EQ(field.color, ink);
  EXPECT_EQ(fieldBox.localPosition.x, 0) << "the shake ends where the field stands";

  Tap(tile(2, 1));  // N: five letters
  EXPECT_EQ(cue.Cues(), 2);
  EXPECT_EQ(tiles().atom.size(), 3u) << "the selection stays";
  // A tap on a tile already selected takes its piece out of the field again.
  Tap(tile(2, 1));  // back to four, still wrong: that length is reached again
  EXPECT_EQ(cue.Cues(), 3);
  Tap(tile(2, 0));  // CA alone may still grow into CAT
  Tap(tile(0, 1));  // CAT solves its word
  EXPECT_EQ(cue.Cues(), 3);
  EXPECT_EQ(field.text, u"");
}

TEST_F(PlayFeedback, ASolvedWordsCoinsFlyToTheCounterWhichCountsUpWhileTheLabelHoldsTheTotal) {
  Open(std::vector<std::u16string>(20, u"word"));  // level index 1: 4 coins a word, 210 to start
  Seconds(1.5);
  auto& counter = *Named("CoinFlight").Get<CoinCounter>();
  EXPECT_EQ(TextOf("CoinsShown"), u"210");
  Assemble(0);
  EXPECT_EQ(TextOf("coinsText"), u"214") << "the label holds the new balance at once";
  EXPECT_EQ(TextOf("CoinsShown"), u"210");
  EXPECT_EQ(counter.Flying(), 4u);
  EXPECT_EQ(Named("coinsText").Get<engine::Text>()->color.a, 0) << "drawn over, not beside";
  // A value is kept only when it differs from the one before, so sixty frames shrink to the
  // counter's steps. Two coins counted in one step would leave a gap in the list.
  std::vector<int64_t> shown;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    if (shown.empty() || shown.back() != *counter.Shown()) shown.push_back(*counter.Shown());
  }
  EXPECT_EQ(shown, (std::vector<int64_t>{210, 211, 212, 213, 214})) << "one a coin, as each lands";
  EXPECT_EQ(counter.Flying(), 0u);

  hints().SmallHint(false);  // a purchase shows at once
  Frames(1);
  // Spent coins have no flight to wait for, so one frame brings the counter level with the label.
  EXPECT_EQ(TextOf("CoinsShown"), TextOf("coinsText"));
  EXPECT_LT(*counter.Shown(), 214);
}

TEST_F(PlayFeedback, AHintRefusedForWantOfCoinsSaysSoForTwoSecondsAndPointsToTheVideo) {
  // The record has to be saved before Open, which starts the screen from it. Language 0 is also
  // the row of m_shortText that the expectations use.
  SaveValue poor;
  poor.lanindex = 0;
  poor.coins = 5;
  Save(poor);
  Open(std::vector<std::u16string>(20, u"word"));
  Seconds(1.5);
  Tap("HintButton");
  Seconds(0.5);
  const auto& window = *Named("HintPanel").Get<HintPanelWindow>();
  // A hidden message reads as empty, so its old text cannot pass for one on show.
  const auto line = [&] { return Active("ShortCoins") ? TextOf("Text") : u""; };
  auto refuse = [&] {
    Tap("BigHintOffer");
    EXPECT_EQ(world->engine.FindPath("Canvas/HintPanel/Window/BigHintOffer/Price")
                  ->Get<engine::AnimationPlayer>()
                  ->Playing(),
              "Price_refused");
  };
  refuse();
  EXPECT_EQ(line(), window.m_shortText[0][0]);
  // The two waits close in on the limit from both sides: still shown after 1.9 seconds, gone after
  // 2.1.
  Seconds(1.9);
  EXPECT_TRUE(Active("ShortCoins"));
  Seconds(0.2);
  EXPECT_FALSE(Active("ShortCoins")) << "two seconds";
  EXPECT_EQ(Saved().coins, 5);

  Named("VideoButton").SetActive(true);  // the +15 button is shown
  refuse();
  EXPECT_EQ(line(), window.m_shortText[0][1]);
  // Every language says both, the second pointing to the button.
  for (const auto& texts : window.m_shortText) {
    EXPECT_FALSE(texts[0].empty());
    EXPECT_NE(texts[1].find(u"+15"), std::u16string::npos);
    // A find result of 0 means that the second text begins with the whole of the first.
    EXPECT_EQ(texts[1].find(texts[0]), 0u) << "the same first line";
  }
}

TEST_F(PlayFeedback, TheRatePanelKeepsTapsFromBelowButTakesTapsAndKeysOnlyOnceItShows) {
  Open({u"cat", u"dog", u"sun", u"moon"});
  Seconds(1.5);
  for (int word = 0; word < 4; ++word) {
    // The pause comes before a word, not after it, so the loop ends right at the last solve with
    // the panel's invisible second still ahead.
    if (word > 0) Seconds(0.5);
    Assemble(word);
  }
  ASSERT_TRUE(Active("RatePanel"));
  engine::Object& rate = Named("RatePanel");
  auto enter = [&] {
    world->engine.QueueKey({engine::KeyEvent::Name::Enter, {}, false});
    Frames(1);
  };
  // Invisible for its first second: RATE, LATER, NEXT beneath and Enter all do nothing.
  for (const char* button : {"RateButton", "LaterButton", "NextButton"}) {
    Tap(button);
    enter();
    EXPECT_EQ(rate.WorldAlpha(), 0) << button;
  }
  Seconds(0.2);
  EXPECT_GT(Named("Celebration").Get<Celebration>()->Pieces(), 0u) << "the celebration is on";
  EXPECT_TRUE(world->platform.openedUrls.empty());
  EXPECT_TRUE(Active("RatePanel"));
  EXPECT_TRUE(Active("LevelComletedPanel"));
  // NEXT would have left for another scene, so the unchanged index shows that its tap was held
  // back.
  EXPECT_EQ(world->engine.ActiveSceneIndex(), 3);

  Seconds(1.0);  // shown
  EXPECT_EQ(rate.WorldAlpha(), 1);
  EXPECT_EQ(Named("Celebration").Get<Celebration>()->Pieces(), 0u) << "the celebration is over";
  enter();
  EXPECT_EQ(world->platform.openedUrls.size(), 1u) << "Enter presses RATE";
}

}  // namespace
