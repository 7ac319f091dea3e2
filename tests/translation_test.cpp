/*
 * Checks the picture chosen for a stage start, the spacing between letters, and the coin tables,
 * whose lookup reads the shared Translation::LevelIndex.
 */
#include "state/Translation.h"

#include <gtest/gtest.h>

#include "support/GameGlobals.h"

TEST(Translation, PlusImMapsOnlyStageStarts) {
  // Starts 0 to 16 in steps of four give start / 4, so 12 gives 3; the others give 0.
  const std::pair<int, int> cases[] = {{0, 0},  {4, 1},  {8, 2}, {12, 3},
                                       {16, 4}, {20, 0}, {5, 0}, {-4, 0}};
  for (auto [start, picture] : cases) EXPECT_EQ(Translation::PlusIm(start), picture) << start;
}

TEST(Translation, StringEmptySpacesCodeUnits) {
  EXPECT_EQ(Translation::StringEmpty(u""), u"");
  EXPECT_EQ(Translation::StringEmpty(u"A"), u"A");
  EXPECT_EQ(Translation::StringEmpty(u"ABC"), u"A B C");
  // The space counts as a code unit too, so one space becomes three.
  EXPECT_EQ(Translation::StringEmpty(u"A B"), u"A   B");
}

TEST(Translation, CoinTablesClampToTheLastLevel) {
  GameGlobals globals;
  // Index 15 is the last entry, and 16 and 40 must read the same one.
  for (int level : {15, 16, 40}) {
    Translation::LevelIndex = level;
    EXPECT_EQ(Translation::CoinLookup(Translation::m_points), 7) << level;
    EXPECT_EQ(Translation::CoinLookup(Translation::smallcoi), 210) << level;
    EXPECT_EQ(Translation::CoinLookup(Translation::bigcoi), 630) << level;
  }
  Translation::LevelIndex = 0;
  EXPECT_EQ(Translation::CoinLookup(Translation::m_points), 3);
  for (size_t k = 0; k < 16; ++k) EXPECT_EQ(Translation::bigcoi[k], 3 * Translation::smallcoi[k]);
}
