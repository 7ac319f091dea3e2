/*
 * Plays the stage photo on the play screen: a tap brings out an enlarged copy that grows while it
 * travels to a resting place, and a tap on the copy sends it back. The panel's click is set while
 * the copy goes out and click2 while it returns, so the tests read them to tell whether a movement
 * is still running. The last two tests open a level with too few or damaged pictures and check the
 * placeholder and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AnimationPlayer.h"
#include "engine/Widgets.h"
#include "play/AnswerTextPrefPanel.h"
#include "support/PlayScreen.h"

namespace {

// The words play no part here; the last argument of Open sets how many pictures the level has.
const std::vector<std::u16string> kLevel(20, u"word");

using StagePhoto = PlayScreen;

TEST_F(StagePhoto, TheEnlargedCopyGrowsTravelsAndGoesBack) {
  Open(kLevel, 1, 5);
  Seconds(1.5);
  engine::Object& foto = Named("FotoLev");
  engine::Object& big = Named("bigimage");
  engine::Object& rest = Named("bigImageposition");
  Tap(foto);
  EXPECT_TRUE(Active("BigImagePanel"));
  EXPECT_EQ(big.Get<engine::Picture>()->sprite, foto.Get<engine::Picture>()->sprite);
  EXPECT_EQ(foto.Get<engine::Picture>()->color.a, 0);  // the small photo vanishes
  EXPECT_TRUE(panel().click);
  EXPECT_GT(log.Count("open"), 0);

  // At ten world units (1920 canvas pixels) a second it reaches the resting place.
  const float distance = std::abs(rest.WorldPosition().y - foto.WorldPosition().y);
  const engine::Vec3 before = big.WorldPosition();
  Frames(1);
  // One frame covers 1920 / 60 = 32 pixels, or the whole way if that is shorter.
  EXPECT_NEAR(std::abs(big.WorldPosition().y - before.y), std::min(distance, 1920.0f / 60), 0.5);
  Seconds(0.5);
  EXPECT_EQ(big.localScale.x, 1);  // the clip ends on scale 1 exactly
  EXPECT_EQ(big.WorldPosition(), rest.WorldPosition());
  EXPECT_FALSE(panel().click);

  // Cleared so that the counts below see only the return, not the opening.
  log.Clear();
  Tap(big);
  EXPECT_TRUE(panel().click2);
  Seconds(0.5);
  EXPECT_FALSE(panel().click2);
  EXPECT_FLOAT_EQ(big.localScale.x, 0.1f);
  EXPECT_FALSE(Active("BigImagePanel"));
  EXPECT_EQ(foto.Get<engine::Picture>()->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_GT(log.Count("close"), 0);
  EXPECT_EQ(log.Count("(540.0, 960.0, 0.0)"), 1);  // the overlay logs where it stood
}

TEST_F(StagePhoto, TappedWhileGrowingTheCopyShrinksFromTheSizeItHasReached) {
  Open(kLevel, 1, 5);
  Seconds(1.5);
  engine::Object& big = Named("bigimage");
  Tap("FotoLev");
  Frames(8);
  const float reached = big.localScale.x;
  // Makes sure the tap lands in mid-growth; at full size the test would prove nothing about an
  // interrupted clip.
  ASSERT_GT(reached, 0.3f);
  ASSERT_LT(reached, 0.95f);
  Tap(big);
  EXPECT_TRUE(panel().click2);
  float last = reached;
  int frames = 0;
  // Each frame must be strictly smaller than the last, starting from the size reached, so a jump
  // to full size before shrinking fails. The limit of 60 ends the loop if the panel never closes.
  while (Active("BigImagePanel") && frames < 60) {
    EXPECT_LT(big.localScale.x, last) << "frame " << frames << " of the return";
    EXPECT_EQ(big.localScale.y, big.localScale.x);
    last = big.localScale.x;
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(Active("BigImagePanel"));
  EXPECT_FLOAT_EQ(big.localScale.x, 0.1f);
  Frames(1);  // the return's step sees the copy small and shows the photo again
  EXPECT_FALSE(panel().click2);
  EXPECT_EQ(Named("FotoLev").Get<engine::Picture>()->color.a, 1);
}

TEST_F(StagePhoto, ThePhotoCanBeTappedAgainWhileTheCopyIsOut) {
  Open(kLevel, 1, 5);
  Seconds(1.5);
  Tap("FotoLev");
  Seconds(0.6);
  // The overlay takes no taps outside the copy: the photo's edge is reachable.
  engine::Object& foto = Named("FotoLev");
  // Four pixels inside the photo's corner, clear of the copy that covers its middle.
  const engine::Rect r = foto.WorldRect();
  world->engine.QueueTap(r.x + 4, r.y + 4);
  Frames(1);
  // The first trip is over by now and had cleared click, so only the second tap can have set it
  // again.
  EXPECT_TRUE(panel().click);
  EXPECT_EQ(Named("bigimage").Find<engine::AnimationPlayer>(), nullptr);
  EXPECT_EQ(Named("BigImagePanel").Get<engine::AnimationPlayer>()->Playing(), "resizeImage_start");
}

TEST_F(StagePhoto, MissingPicturesShowThePlaceholderAndAreLoggedOnce) {
  Open(kLevel, 1, 2);
  // There are five slots whatever the files. Pictures 1 and 2 exist, so slots 2 to 4 are the three
  // reported, in one line and not one each.
  EXPECT_EQ(panel().imageingame.size(), 5u);
  EXPECT_EQ(panel().imageingame[1].file, "Level_1/image/2.png");
  EXPECT_EQ(panel().imageingame[2].file, "ui/placeholder.png");
  EXPECT_EQ(log.Count("Level_1/image/: 3 of the stage pictures are missing or unreadable"), 1);
}

TEST_F(StagePhoto, APictureCutShortShowsThePlaceholder) {
  Open(kLevel, 1, 2);
  const std::filesystem::path second = level->Root() + "/Level_1/image/2.png";
  // Half a file still exists but cannot be decoded, which makes it the fourth bad picture beside
  // the three absent ones. Reopen loads the pictures again, since the first Open read the file
  // whole.
  std::filesystem::resize_file(second, std::filesystem::file_size(second) / 2);
  Reopen();
  EXPECT_EQ(panel().imageingame[0].file, "Level_1/image/1.png");
  EXPECT_EQ(panel().imageingame[1].file, "ui/placeholder.png");
  EXPECT_EQ(log.Count("Level_1/image/: 4 of the stage pictures are missing or unreadable"), 1);
}

}  // namespace
