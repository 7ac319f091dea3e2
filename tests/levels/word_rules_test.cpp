/*
 * Tests the rules for a single word: two functions return a fault message, or nothing if the word
 * passes, and a third counts the tiles it needs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/levels/WordRules.h"

namespace {

// Both functions run on every word, so a word at fault in one respect must also pass the other.
struct WordCase {
  std::u16string word;
  std::optional<std::string> letters;   // expected LetterFault
  std::optional<std::string> capitals;  // expected CapitalsFault
};

TEST(WordRules, LettersAndCapitals) {
  // U+1D49C takes two code units, so after "a" the first tile would end in the middle of it. "ς"
  // fails because its capital "Σ" reads back as "σ".
  const WordCase cases[] = {
      {u"apple", std::nullopt, std::nullopt},
      {u"ёлка", std::nullopt, std::nullopt},  // Ё is its capital and reads back as ё
      {u"Œuf", std::nullopt, std::nullopt},
      {u"", "empty word", std::nullopt},
      {u"ice\u00A0cream", "blank in the word", std::nullopt},
      {u"don't", "non-letter \"'\" (U+0027) in the word", std::nullopt},
      {u"a\U0001D49C",
       "letter \"\U0001D49C\" (U+1D49C) takes two code units; a tile could split it", std::nullopt},
      {u"Straße", std::nullopt,
       "capitals look wrong: \"ß\" (U+00DF) has no capital, the tiles show \"STRAßE\""},
      {u"λέξις", std::nullopt,
       "capitals look wrong: \"ς\" (U+03C2) upper-cases to \"Σ\" (U+03A3), which is the capital "
       "of another letter"},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(LetterFault(c.word), c.letters) << c.letters.value_or("letters");
    EXPECT_EQ(CapitalsFault(c.word), c.capitals) << c.capitals.value_or("capitals");
  }
}

// The count is (units + 1) / 2 in whole numbers: 0 gives 0, 1 gives 1, 6 gives 3 and 8 gives 4.
TEST(WordRules, TilesAreTwoCodeUnitsRoundedUp) {
  EXPECT_EQ(TileCount(u""), 0);
  EXPECT_EQ(TileCount(u"a"), 1);
  EXPECT_EQ(TileCount(u"ab"), 1);
  EXPECT_EQ(TileCount(u"hedgehog"), 4);
  EXPECT_EQ(TileCount(u"ёж"), 1);
  EXPECT_EQ(TileCount(u"cheval"), 3);
  EXPECT_EQ(TileCount(u"hérisson"), 4);
}

}  // namespace
