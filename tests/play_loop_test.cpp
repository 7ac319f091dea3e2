#include <gtest/gtest.h>

#include "base/TextOps.h"
#include "engine/Widgets.h"
#include "hints/HintLogic.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/AnswerTextPrefPanel.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"
#include "play/PrefabComponents.h"
#include "state/SaveValue.h"
#include "state/Translation.h"
#include "support/PlayScreen.h"

namespace {

const std::vector<std::u16string> kLevel = {
    u"cat",  u"dog",  u"sun",  u"moon", u"tree", u"fish", u"bird", u"frog", u"milk", u"cake",
    u"soup", u"rice", u"ship", u"boat", u"car",  u"bus",  u"rose", u"lily", u"oak",  u"pine"};

std::u16string Decimal(int value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

std::string PhotoFile(const PlayScreen&, engine::Object& foto) {
  return foto.Get<engine::Picture>()->sprite.file;
}

using PlayLoop = PlayScreen;

TEST_F(PlayLoop, AWholeLevelFromFirstTapToLastWord) {
  Open(kLevel, 1, 5);
  engine::Object& foto = Named("FotoLev");
  EXPECT_EQ(PhotoFile(*this, foto), "Level_1/image/1.png");
  EXPECT_EQ(TextOf("levelindexText"), u"level 2");
  EXPECT_EQ(TextOf("progresText"), u"solved 0 of 20");
  EXPECT_FALSE(Active("ReglasPanel"));  // only the first level shows the rules
  ASSERT_EQ(panel().TextList.size(), 4u);
  EXPECT_EQ(Card(3)->answerText->text, u"● ● ● ●");

  for (int word = 0; word < 20; ++word) {
    SCOPED_TRACE(word);
    Assemble(word);
    const int coins = 210 + 4 * (word + 1);  // level index 1 pays 4 a word
    EXPECT_EQ(TextOf("coinsText"), Decimal(coins));
    EXPECT_EQ(Saved().coins, coins);
    EXPECT_EQ(TextOf("progresText"), u"solved " + Decimal(word + 1) + u" of 20");
    ASSERT_NE(Card(word), nullptr);
    EXPECT_EQ(Card(word)->answerText->text, Translation::StringEmpty(ToUpperUnits(kLevel[word])));
    EXPECT_TRUE(Card(word)->answeryes);
    EXPECT_EQ(TextOf("fildWords"), u"");
    if (word % 4 == 3 && word < 19) {
      // The stage moves on in the record at once; its photo and cards 1.5 s later.
      EXPECT_EQ(Saved().etap[0], word + 1);
      Seconds(1.4);
      EXPECT_EQ(PhotoFile(*this, foto), "Level_1/image/" + std::to_string(word / 4 + 1) + ".png");
      Seconds(0.2);
      EXPECT_EQ(PhotoFile(*this, foto), "Level_1/image/" + std::to_string(word / 4 + 2) + ".png");
      ASSERT_EQ(panel().TextList.size(), 4u);
      EXPECT_FALSE(Card(word + 1)->answeryes);
    } else {
      Seconds(0.5);  // the refill brings the next words' tiles
    }
  }
  EXPECT_TRUE(Active("LevelComletedPanel"));
  EXPECT_TRUE(Active("RatePanel"));
  EXPECT_EQ(log.Count("уровень пройден"), 1);
  const SaveValue record = Saved();
  EXPECT_EQ(record.progress_ended_levels[0], 1);
  EXPECT_EQ(record.etap[0], 0);
  EXPECT_TRUE(record.indexSolvedWords[0].Empty());
  EXPECT_EQ(record.dopsmall[0].Count(), 20);

  // The rate panel shows over the other once the celebration is over; NEXT then leaves for the
  // level select.
  Seconds(1.2);
  Tap("LaterButton");
  Seconds(0.5);
  EXPECT_FALSE(Active("RatePanel"));
  Tap("NextButton");
  Seconds(0.5);
  EXPECT_FALSE(Active("LevelComletedPanel"));
  EXPECT_EQ(Saved().progress_ended_levels[0], 1);
}

TEST_F(PlayLoop, TheRatePanelStaysClosedAtACompletionOnceTheGameIsRated) {
  for (const bool rated : {false, true}) {
    SCOPED_TRACE(rated);
    SaveValue record;
    record.lanindex = 0;
    record.rate = rated;
    for (int word = 0; word < 19; ++word) record.indexSolvedWords[0].Add(word);
    record.etap[0] = 16;
    Save(record);
    Open(kLevel, 1);
    Assemble(19);
    Seconds(0.5);
    EXPECT_TRUE(Active("LevelComletedPanel"));
    EXPECT_EQ(Active("RatePanel"), !rated);
  }
}

TEST_F(PlayLoop, TheRulesOpenOnEveryStartOfTheFirstLevelOnly) {
  Open(kLevel, 0);
  EXPECT_TRUE(Active("ReglasPanel"));
  Seconds(0.5);
  Tap("OkButton");
  Seconds(0.5);
  EXPECT_FALSE(Active("ReglasPanel"));
  Reopen();
  EXPECT_TRUE(Active("ReglasPanel"));
  Open(kLevel, 2);
  EXPECT_FALSE(Active("ReglasPanel"));
}

TEST_F(PlayLoop, ReopeningRestoresSolvedCardsHiddenTilesAndRevealedWords) {
  Open(kLevel, 1);
  Assemble(0);
  Seconds(0.5);
  Assemble(2);
  Seconds(0.5);
  Translation::imageindex = 3;  // the small hint's target, so the hint reveals word 3
  ASSERT_EQ(hints().SmallHint(false), HintLogic::Outcome::Done);
  const int coins = Saved().coins;
  Reopen();
  Seconds(0.5);
  EXPECT_EQ(Card(0)->answerText->text, u"C A T");
  EXPECT_TRUE(Card(0)->answeryes);
  EXPECT_EQ(Card(1)->answerText->text, u"● ● ●");
  EXPECT_EQ(Card(2)->answerText->text, u"S U N");
  // A partly revealed word shows its first tile, and a fresh hint may take it again.
  EXPECT_EQ(Card(3)->answerText->text, u"M O ● ●");
  EXPECT_FALSE(Card(3)->answeryes);
  EXPECT_EQ(Translation::fotoIndex, 2);
  EXPECT_EQ(TextOf("progresText"), u"solved 2 of 20");
  EXPECT_EQ(TextOf("coinsText"), Decimal(coins));
  for (engine::Object* tile : tiles().ListGame) {
    const auto* record = tile->Get<PrefabComponents>();
    if (record->index == 0 || record->index == 2) {
      EXPECT_FALSE(tile->ActiveSelf());
    }
  }
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
  // Two more solves finish the stage as usual.
  Assemble(1);
  Seconds(0.5);
  Assemble(3);
  EXPECT_EQ(Saved().etap[0], 4);
}

TEST_F(PlayLoop, AWordSolvedBeforeTheScreenOpenedCannotBeSolvedAgain) {
  // cat + s (from "sun") can never spell a solved word; here "ca"+"t" is built from other tiles.
  Open({u"cat", u"cat", u"dog", u"sun"}, 1);
  Assemble(0);
  Seconds(0.5);
  const int coins = Saved().coins;
  Reopen();
  EXPECT_EQ(tiles().textingame[0], CreateButtonWithText::kSolvedMarker);
  EXPECT_EQ(tiles().loadedWords[0], u"cat");
  Assemble(1);  // the same text: it solves word 1, and only once
  EXPECT_EQ(Saved().coins, coins + 4);
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 2);
  EXPECT_EQ(Card(0)->answerText->text, u"C A T");
}

TEST_F(PlayLoop, SavedValuesOutsideWhatTheScreenIndexesAreTakenSafely) {
  SaveValue record = Saved();
  record.etap[0] = 7;
  record.dopsmall[0] = IntList{0, -5, 9};
  record.indexSolvedWords[0] = IntList{1, 1, 40, -2};
  Save(record);
  Open(kLevel, 1);
  EXPECT_EQ(logic().etap, 0);
  EXPECT_EQ(Saved().etap[0], 0);
  EXPECT_GE(log.Count("saved stage start 7 is not one of 0, 4, 8, 12, 16: taken as 0"), 1);
  EXPECT_EQ(logic().countguess, 1);
  EXPECT_EQ(TextOf("progresText"), u"solved 1 of 20");
  // Word 2 has a count beyond its two tiles: it shows the tiles there are.
  EXPECT_EQ(Card(2)->answerText->text, u"S U N");
  EXPECT_FALSE(Card(2)->answeryes);
  Assemble(0);
  EXPECT_EQ(Saved().dopsmall[0].Count(), 20);
  EXPECT_EQ(Saved().dopsmall[0][0], -1);
}

TEST_F(PlayLoop, AStageSolvedBeforeItsCardsExistedMovesOnAtOnce) {
  // A process ended between a solve's writes: four words of stage 0 solved, the stage start
  // still 0.
  SaveValue record = Saved();
  record.indexSolvedWords[0] = IntList{0, 1, 2, 3};
  Save(record);
  Open(kLevel, 1, 5);
  EXPECT_EQ(Saved().etap[0], 4);
  Seconds(1.6);
  EXPECT_EQ(Card(4)->answerText->text, u"● ● ● ●");
  EXPECT_EQ(Named("FotoLev").Get<engine::Picture>()->sprite.file, "Level_1/image/2.png");
}

TEST_F(PlayLoop, AWordOfTheNextStageSolvedBeforeItsCardsAppearStillCounts) {
  Open(kLevel, 1);
  for (int word = 0; word < 4; ++word) {
    Assemble(word);
    Seconds(0.4);
  }
  Assemble(4);  // within the 1.5 s, before the new cards exist
  Seconds(1.5);
  EXPECT_EQ(Card(4)->answerText->text, u"T R E E");
  EXPECT_TRUE(Card(4)->answeryes);
  EXPECT_EQ(Translation::fotoIndex, 1);
  for (int word = 5; word < 8; ++word) {
    Seconds(0.4);
    Assemble(word);
  }
  EXPECT_EQ(Saved().etap[0], 8);
}

TEST_F(PlayLoop, AShortWordListCompletesOnItsCount) {
  Open({u"cat", u"dog", u"sun", u"moon", u"tree", u"fish"}, 1);
  for (int word = 0; word < 4; ++word) {
    Assemble(word);
    Seconds(0.4);
  }
  Seconds(1.5);
  EXPECT_EQ(panel().TextList.size(), 2u);  // the second stage has two words
  Assemble(4);
  Seconds(0.4);
  Assemble(5);
  EXPECT_TRUE(Active("LevelComletedPanel"));
  EXPECT_EQ(Saved().progress_ended_levels[0], 1);
}

// A word of only blanks keeps its place in the list: no card, no hint, and no stage waits on it.
TEST_F(PlayLoop, AWordOfOnlyBlanksIsPassedOver) {
  std::vector<std::u16string> words = kLevel;
  words[5] = u"   ";
  words[16] = u"";
  Open(words, 1);
  EXPECT_EQ(TextOf("progresText"), u"solved 0 of 18");
  for (int word = 0; word < 20; ++word) {
    SCOPED_TRACE(word);
    if (word % 4 == 0) {
      Seconds(1.6);
      // Only the stage's words with letters have cards, which are all the hints look at.
      for (int k = word; k < word + 4; ++k) EXPECT_EQ(Card(k) == nullptr, k == 5 || k == 16);
    }
    if (word == 5 || word == 16) continue;
    Assemble(word);
    Seconds(0.4);
  }
  EXPECT_TRUE(Active("LevelComletedPanel"));
  EXPECT_EQ(Saved().progress_ended_levels[0], 1);
}

TEST_F(PlayLoop, AShuffleUnderWayDoesNotKeepASolvedWordsTilesOnTheTray) {
  // Four of the ten tiles are the solved word's, so the shuffle's moves meet them at once.
  for (uint64_t s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    seed = s;
    SaveValue fresh;
    fresh.lanindex = 0;
    Save(fresh);
    Open({u"elephant", u"cat", u"dog", u"sun"}, 1);
    Seconds(3);
    Assemble(0);
    logic().SuffleTransform(true);  // the shuffle offer, while the removal clip runs
    Seconds(2);
    for (engine::Object* tile : tiles().ListGame) {
      if (tile->Get<PrefabComponents>()->index == 0) {
        EXPECT_FALSE(tile->ActiveSelf());
      }
    }
  }
}

TEST_F(PlayLoop, ATapOnASolvedWordsFadingTileSelectsNothing) {
  Open(kLevel, 1);
  std::vector<engine::Object*> fading;
  for (engine::Object* tile : tiles().ListGame)
    if (tile->Get<PrefabComponents>()->index == 0) fading.push_back(tile);
  Assemble(0);
  ASSERT_TRUE(fading.front()->ActiveSelf());  // its removal clip is under way
  Tap(*fading.front());
  Seconds(0.5);
  EXPECT_FALSE(fading.front()->ActiveSelf());
  EXPECT_EQ(TextOf("fildWords"), u"");
  EXPECT_TRUE(tiles().atom.empty());
  Assemble(1);  // the field holds no piece that no tile shows
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 2);
}

TEST_F(PlayLoop, DuplicateSolvedEntriesCountTheirCardOnce) {
  // A record written elsewhere lists words 0 and 1 twice: two words of the stage are solved.
  SaveValue record = Saved();
  record.indexSolvedWords[0] = IntList{0, 0, 1, 1};
  Save(record);
  Open(kLevel, 1);
  EXPECT_EQ(Translation::fotoIndex, 2);
  EXPECT_EQ(Saved().etap[0], 0);
  Seconds(1.6);
  EXPECT_NE(Card(2), nullptr);  // the stage's unsolved words are still on show
}

TEST_F(PlayLoop, TheOpeningShuffleIsSilentAndARefillOfTwentyTilesMakesTenShuffleSounds) {
  Open(kLevel, 1);
  Seconds(3);
  EXPECT_EQ(Sounds(), std::vector<std::string>{});
  Assemble(0);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds/click.ogg", "sounds/click.ogg"}));
  Seconds(0.3);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
  // One shuffle sound a move, 0.1 s apart; the walk lists each of the 20 tiles at least once,
  // so the animated phase makes at least ten moves.
  std::vector<int> frames;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    for (const std::string& sound : Sounds()) {
      EXPECT_EQ(sound, "sounds/shuffle.ogg");
      frames.push_back(frame);
    }
  }
  EXPECT_GE(frames.size(), 10u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 6);
}

}  // namespace
