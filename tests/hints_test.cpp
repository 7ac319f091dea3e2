/*
 * Buys the small and the big hint on an opened play screen and checks what each does to the coins,
 * the saved record, the cards and the remembered target. The target is the global
 * Translation::imageindex, with -1 for none, so tests that need a certain word set it after Open.
 * A hint takes its price at once, while the play loop solves the word and pays 3 coins on a later
 * frame; that is why some checks run Frames(1) first and others leave it out.
 */
#include <gtest/gtest.h>

#include "engine/Widgets.h"
#include "hints/HintLogic.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/AnswerTextPrefPanel.h"
#include "play/CreateButtonWithText.h"
#include "play/PrefabComponents.h"
#include "state/SaveValue.h"
#include "state/Translation.h"
#include "support/PlayScreen.h"

namespace {

using Outcome = HintLogic::Outcome;

// Stage 0 holds a four-tile word, a one-tile word and two more; stage 1 the rest.
const std::vector<std::u16string> kLevel = {
    u"elephant", u"a",    u"dog",  u"sun",  u"tree", u"fish", u"bird", u"frog", u"milk", u"cake",
    u"soup",     u"rice", u"ship", u"boat", u"car",  u"bus",  u"rose", u"lily", u"oak",  u"pine"};

class Hints : public PlayScreen {
 protected:
  // Reads the record back and changes just the coins, so the language and progress already saved
  // stay as they were.
  void WithCoins(int coins) {
    SaveValue record = Saved();
    record.coins = coins;
    Save(record);
  }
  // Reads the saved record and not a figure on the screen, so a price check also proves that the
  // purchase was saved.
  int Coins() const { return Saved().coins; }
};

TEST_F(Hints, PricesFollowTheLevel) {
  struct Case {
    int level, small, big;
  };
  // The small price is 60 plus 10 for each level index, so index 10 gives 60 + 100 = 160; the big
  // one is three times that, 480.
  for (const Case& c : {Case{0, 60, 180}, Case{10, 160, 480}, Case{15, 210, 630}}) {
    SCOPED_TRACE(c.level);
    // A new record for each case keeps hints and solved words of the case before out of this one.
    SaveValue fresh;
    fresh.lanindex = 0;
    fresh.coins = 5000;
    Save(fresh);
    Open(kLevel, c.level);
    Translation::imageindex = 2;
    EXPECT_EQ(hints().SmallHint(false), Outcome::Done);
    EXPECT_EQ(Coins(), 5000 - c.small);
    EXPECT_EQ(hints().BgHint(), Outcome::Done);
    // No frame has run since the big hint, so the 3 coins for the solved word are not in this sum
    // yet.
    EXPECT_EQ(Coins(), 5000 - c.small - c.big);
  }
}

TEST_F(Hints, RefusedWithoutCoinsChangeNothing) {
  // One coin short of the small hint's 60 at level index 0, and so short of the big one's 180 too.
  WithCoins(59);
  Open(kLevel, 0);
  const SaveValue before = Saved();
  EXPECT_EQ(hints().SmallHint(false), Outcome::NoCoins);
  EXPECT_EQ(hints().BgHint(), Outcome::NoCoins);
  EXPECT_EQ(Saved(), before);
  // A refused hint must not leave a target behind either, or the next hint would be bound to it.
  EXPECT_EQ(Translation::imageindex, -1);
}

TEST_F(Hints, EachHintIsBoughtWithExactlyItsPriceAndLeavesNoCoins) {
  struct Case {
    const char* hint;
    int price;  // at level index 0
    bool big;
  };
  for (const Case& c : {Case{"small", 60, false}, Case{"big", 180, true}}) {
    SCOPED_TRACE(c.hint);
    WithCoins(c.price);
    Open(kLevel, 0);
    EXPECT_EQ(c.big ? hints().BgHint() : hints().SmallHint(false), Outcome::Done);
    // The price itself must be enough: a test for more coins than the price would refuse here.
    EXPECT_EQ(Coins(), 0);
  }
}

TEST_F(Hints, FourSmallHintsSolveAFourTileWord) {
  WithCoins(1000);
  Open(kLevel, 0);
  Translation::imageindex = 0;
  // The word is cut into tiles of two letters, and each hint uncovers one tile, so two more dots
  // turn into letters each time.
  const std::u16string cards[] = {u"E L ● ● ● ● ● ●", u"E L E P ● ● ● ●", u"E L E P H A ● ●"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(hints().SmallHint(false), Outcome::Done);
    EXPECT_EQ(Card(0)->answerText->text, cards[k]);
    // For stage 0 and word 0 the record counts the tiles shown so far: 1, 2, 3.
    EXPECT_EQ(Saved().dopsmall[0][0], k + 1);
    Frames(1);
  }
  EXPECT_EQ(Coins(), 1000 - 3 * 60);
  EXPECT_EQ(hints().SmallHint(false), Outcome::Done);
  Frames(1);  // the play loop solves it, and pays its points
  EXPECT_EQ(Coins(), 1000 - 4 * 60 + 3);
  EXPECT_EQ(Card(0)->answerText->text, u"E L E P H A N T");
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 1);
  // Solving the word clears the target, so the next hint is free to choose another.
  EXPECT_EQ(Translation::imageindex, -1);
}

TEST_F(Hints, TheBigHintAfterSmallHintsKeepsTheirWord) {
  WithCoins(1000);
  Open(kLevel, 0);
  // The word is "sun", tiles SU and N. The small hint shows the first and the big hint must finish
  // the same word, not pick a new one.
  Translation::imageindex = 3;
  EXPECT_EQ(hints().SmallHint(false), Outcome::Done);
  EXPECT_EQ(hints().BgHint(), Outcome::Done);
  Frames(1);
  EXPECT_EQ(Card(3)->answerText->text, u"S U N");
  EXPECT_EQ(Coins(), 1000 - 60 - 180 + 3);
  EXPECT_TRUE(Saved().bighint[0].Contains(3));
}

TEST_F(Hints, AOneTileWordIsShownByTheFirstSmallHintAndThenStops) {
  WithCoins(1000);
  Open(kLevel, 0);
  Translation::imageindex = 1;
  EXPECT_EQ(hints().SmallHint(false), Outcome::Done);
  EXPECT_EQ(Card(1)->answerText->text, u"A");
  EXPECT_EQ(Coins(), 940);
  Frames(1);
  EXPECT_TRUE(Saved().indexSolvedWords[0].Empty());  // shown, not solved
  EXPECT_EQ(hints().SmallHint(false), Outcome::Nothing);
  EXPECT_EQ(Coins(), 940);
}

TEST_F(Hints, NothingToGuessAndAlreadySolvedAreLoggedAndFree) {
  WithCoins(1000);
  Open(kLevel, 0);
  // With every card marked as answered the big hint finds no word to choose, though the saved
  // record still has none solved.
  for (engine::Object* card : panel().TextList)
    card->Find<AnswerTextPrefComponent>()->answeryes = true;
  EXPECT_EQ(hints().BgHint(), Outcome::Nothing);
  EXPECT_EQ(log.Count("нечего отгадывать"), 1);
  SaveValue record = Saved();
  // A count of -1 marks the word as finished, which the small hint logs as "решено" (solved)
  // without taking coins.
  record.dopsmall[0].Set(0, -1);
  Save(record);
  EXPECT_EQ(hints().SmallHint(false), Outcome::Nothing);  // targets word 0, finished
  EXPECT_EQ(log.Count("решено"), 1);
  EXPECT_EQ(Coins(), 1000);
}

// Any count a file may carry: past the word's tiles they all show, and nothing is charged.
TEST_F(Hints, ARevealedCountPastTheWordsTilesShowsThemAllForNothing) {
  // 5 is one more than the word's four tiles; 2147483647 is the largest int32_t, where even adding
  // one would overflow.
  for (int32_t count : {5, 2147483647}) {
    SCOPED_TRACE(count);
    SaveValue record;
    record.lanindex = 0;
    record.coins = 1000;
    record.smallhint[0].Add(0);
    record.dopsmall[0].Set(0, count);
    Save(record);
    Open(kLevel, 0);
    Translation::imageindex = 0;
    EXPECT_EQ(hints().SmallHint(false), Outcome::Nothing);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Card(0)->answerText->text, u"E L E P H A N T");
    // The count stays as it was loaded, neither cut down to 4 nor raised by the refused hint.
    EXPECT_EQ(Saved().dopsmall[0][0], count);
  }
}

TEST_F(Hints, ARememberedTargetOffTheStageIsNotUsed) {
  WithCoins(1000);
  Open(kLevel, 0);
  Translation::imageindex = 12;  // left over from another level or language
  EXPECT_EQ(hints().BgHint(), Outcome::Done);
  Frames(1);
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 1);
  // Stage 0 holds words 0 to 3, so the word chosen in place of 12 must have an index below 4.
  EXPECT_LT(Saved().indexSolvedWords[0][0], 4);
  EXPECT_FALSE(Saved().bighint[0].Contains(12));
}

TEST_F(Hints, ARememberedTargetWhoseWordIsSolvedIsNotUsed) {
  // The target was left over from another language; in this one word 2 is solved already.
  SaveValue record = Saved();
  record.coins = 1000;
  record.indexSolvedWords[0] = IntList{2};
  record.dopsmall[0].Set(2, -1);
  Save(record);
  Open(kLevel, 0);
  Translation::imageindex = 2;
  EXPECT_EQ(hints().BgHint(), Outcome::Done);
  // The marker stands where a solved word's text was, so seeing it in the field would mean the
  // hint had played word 2 again.
  EXPECT_NE(TextOf("fildWords"), CreateButtonWithText::kSolvedMarker);
  Frames(1);
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 2);  // the hint solved a word
  // 1000 - 180 + 3 = 823: one price and one reward, for the newly solved word alone.
  EXPECT_EQ(Coins(), 1000 - 180 + 3);
  Translation::imageindex = 2;
  EXPECT_EQ(hints().SmallHint(false), Outcome::Done);  // a fresh word, not "решено"
  EXPECT_EQ(log.Count("решено"), 0);
}

TEST_F(Hints, TilesAfterAHeldBackWordSolvedByAHintAreNumberedFromOne) {
  // Words 0 to 2 take 18 tiles; the limit holds back four of word 3's; word 4 follows.
  WithCoins(5000);
  Open({u"grasshopper", u"thunderstorm", u"watermelons", u"refrigerator", u"cat"}, 0);
  Translation::imageindex = 3;
  EXPECT_EQ(hints().BgHint(), Outcome::Done);
  Frames(1);
  Seconds(0.5);
  std::vector<int32_t> positions;
  for (engine::Object* tile : tiles().ListGame)
    if (const auto* record = tile->Get<PrefabComponents>(); record->index == 4)
      positions.push_back(record->hintindex);
  // "cat" gives two tiles, CA and T, at positions 0 and 1 of their own word; counting on from the
  // word before would give higher numbers.
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 1}));
}

TEST_F(Hints, AWordSolvedWithItsTilesHeldBackLeavesNoMarkerTiles) {
  // Four six-tile words: the tray limit holds back part of the last one.
  WithCoins(5000);
  Open({u"grasshopper", u"thunderstorm", u"watermelons", u"refrigerator"}, 0);
  Translation::imageindex = 3;
  EXPECT_EQ(hints().BgHint(), Outcome::Done);
  Frames(1);
  EXPECT_EQ(tiles().textingame[3], CreateButtonWithText::kSolvedMarker);
  EXPECT_EQ(Card(3)->answerText->text, u"R E F R I G E R A T O R");
  Seconds(1.5);
  // The four words are letters only, so a digit on any tile cannot come from a word.
  for (engine::Object* tile : tiles().ListGame) {
    const std::u16string& label = tile->Get<PrefabComponents>()->textBut->text;
    EXPECT_EQ(label.find_first_of(u"0123456789"), std::u16string::npos) << "a tile shows digits";
  }
}

}  // namespace
