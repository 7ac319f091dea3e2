#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/CreateButtonWithText.h"
#include "play/KeyboardPlay.h"
#include "state/SaveValue.h"
#include "support/PlayScreen.h"

using namespace engine;

namespace {

using Name = KeyEvent::Name;

class KeyboardPlayTest : public PlayScreen {
 protected:
  // Types the text a key a frame, as the scripted mode does; "<" is Backspace, "\n" Enter.
  void Type(const std::u16string& keys) {
    for (const char16_t unit : keys) {
      if (unit == u'<')
        world->engine.QueueKey({Name::Backspace, {}, false});
      else if (unit == u'\n')
        world->engine.QueueKey({Name::Enter, {}, false});
      else
        world->engine.QueueKey({Name::Text, std::u16string(1, unit), false});
      Frames(1);
    }
  }
  std::u16string Field() const { return TextOf("fildWords"); }
  std::u16string Waiting() const { return Named("Controller").Get<KeyboardPlay>()->Waiting(); }
};

TEST_F(KeyboardPlayTest, TypedLettersPickTheTilesTheyComplete) {
  struct Case {
    const char16_t* typed;
    const char16_t* field;
    const char16_t* waiting;
  };
  // Tiles: CA T, TA B, DO G, SU N.
  const Case cases[] = {
      {u"c", u"", u"C"},        // CA begins with it
      {u"ca", u"CA", u""},      // lower case matches the upper-cased tiles
      {u"t", u"", u"T"},        // T is a tile, but TA begins with it: it waits
      {u"ta", u"TA", u""},      //
      {u"t\n", u"T", u""},      // Enter takes the short piece
      {u"tx", u"T", u""},       // no tile goes on with X: T was a piece of its own
      {u"xq", u"", u""},        // slips no tile takes are dropped
      {u"dosu", u"DOSU", u""},  // pieces of different words, in the order typed
      {u"cab<", u"CA", u""},    // Backspace drops a tile just chosen,
      {u"ca<<", u"", u""},      // and only the tiles there are
      {u"dot<", u"DO", u""},    // and first the letters waiting
      {u"cAT", u"", u""},       // T finishes CAT, TA or not: solved
  };
  for (const Case& c : cases) {
    Open({u"cat", u"tab", u"dog", u"sun"});
    Type(c.typed);
    EXPECT_EQ(Field(), c.field) << std::string(
        c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
    EXPECT_EQ(Waiting(), c.waiting);
    EXPECT_EQ(TextOf("typedText"), c.waiting) << "the letters waiting are shown";
  }
  EXPECT_TRUE(Card(0)->answeryes) << "the last case solves CAT";
}

TEST_F(KeyboardPlayTest, AccentedLettersMatchAsTheyAreTyped) {
  Open({u"café", u"straße", u"dog", u"sun"});
  Type(u"cafe");
  EXPECT_EQ(Field(), u"CA") << "an E is not an É";
  Type(u"f\u00e9");  // é as the platform's text input gives it, after a dead key, say
  EXPECT_TRUE(Card(0)->answeryes);
  Type(u"stra\u00dfe");  // ß upper-cases to itself, one unit, as the tiles show it
  EXPECT_TRUE(Card(1)->answeryes);
}

TEST_F(KeyboardPlayTest, TheFirstFittingTileInTrayOrderIsTaken) {
  Open({u"nanas", u"bana", u"sun", u"dog"});
  Type(u"na");
  CreateButtonWithText& t = tiles();
  ASSERT_EQ(t.atom.size(), 1u);
  for (size_t i = 0; i < t.trText->ChildCount(); ++i) {
    Object* tile = t.trText->Child(i);
    if (tile->Find<Text>()->text == u"NA") {
      EXPECT_EQ(tile, t.atom.front()) << "the first NA of the tray";
      break;
    }
  }
  Type(u"na");
  EXPECT_EQ(t.atom.size(), 2u) << "a chosen tile is not taken again";
}

TEST_F(KeyboardPlayTest, SpaceAndHOpenAndCloseTheHintPanelWhoseOffersAreNumbered) {
  Open({u"cat", u"tab", u"dog", u"sun"});
  Type(u" ");
  EXPECT_TRUE(Active("HintPanel"));
  Type(u"ca");
  EXPECT_EQ(Field(), u"") << "letters do not reach the tiles beneath an open panel";
  Type(u"h");
  Seconds(0.5);
  EXPECT_FALSE(Active("HintPanel"));
  Type(u"h");  // no tile takes H here
  EXPECT_TRUE(Active("HintPanel"));
  Seconds(0.5);
  Sounds();
  Type(u"3");  // the free shuffle, which closes the panel
  Seconds(0.5);
  EXPECT_FALSE(Active("HintPanel"));
  const std::vector<std::string> sounds = Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sounds/shuffle.ogg"), sounds.end());

  Open({u"hat", u"tab", u"dog", u"sun"});
  Type(u"h");
  EXPECT_FALSE(Active("HintPanel")) << "H begins HA: it waits for the tile";
  EXPECT_EQ(Waiting(), u"H");
}

TEST_F(KeyboardPlayTest, EnterPressesTheMainButtonOfTheDialogOnTop) {
  Open({u"cat", u"tab", u"dog", u"sun"}, 0);  // the first level opens with its rules
  ASSERT_TRUE(Active("ReglasPanel"));
  Type(u"\n");
  Seconds(0.5);
  EXPECT_FALSE(Active("ReglasPanel"));

  Type(u"cat");
  Seconds(0.4);
  Type(u"tab");
  Seconds(0.4);
  Type(u"dog");
  Seconds(0.4);
  Type(u"sun");
  Seconds(0.5);
  ASSERT_TRUE(Active("RatePanel"));
  ASSERT_TRUE(Active("LevelComletedPanel"));
  Type(u"\n");  // while the celebration plays the rate panel is not yet seen: nothing happens
  Seconds(0.3);
  EXPECT_TRUE(world->platform.openedUrls.empty());
  EXPECT_TRUE(Active("LevelComletedPanel"));
  Seconds(0.7);
  Type(u"\n");  // RATE, on top of the level-completed panel
  Seconds(0.5);
  EXPECT_EQ(world->platform.openedUrls.size(), 1u);
  EXPECT_FALSE(Active("RatePanel"));
  EXPECT_TRUE(Saved().rate);
}

}  // namespace
