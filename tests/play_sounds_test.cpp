/*
 * Checks which sounds a play session makes with sound on and off, and that the sound button's
 * choice is saved. The fixture records sounds as they play, and a call to Sounds hands over those
 * since the last call, so the tests call it once to drop earlier ones before the part they
 * measure.
 */
#include <gtest/gtest.h>

#include "engine/Widgets.h"
#include "sound/SoundMain.h"
#include "state/SaveValue.h"
#include "support/PlayScreen.h"

namespace {

// One stage of four words is the whole level, so the fourth solve wins it.
const std::vector<std::u16string> kStage = {u"cat", u"dog", u"sun", u"moon"};

using PlaySounds = PlayScreen;

TEST_F(PlaySounds, TapsClickAndAWonLevelSoundsOnlyWithSoundOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    SetUp();
    SaveValue record = Saved();
    record.sound = on;
    Save(record);
    Open(kStage, 1);
    Seconds(1.5);
    Sounds();
    Tap("FotoLev");
    for (int word = 0; word < 4; ++word) {
      Assemble(word);
      Seconds(0.4);
    }
    const std::vector<std::string> sounds = Sounds();
    const auto count = [&](const char* file) {
      return std::count(sounds.begin(), sounds.end(), file);
    };
    // With sound on that is 1 + 4 * 2 = 9 clicks.
    EXPECT_EQ(count("sounds/click.ogg"), on ? 1 + 8 : 0);  // the photo, then two tiles a word
    EXPECT_EQ(count("sounds/win.ogg"), on ? 1 : 0);
  }
}

TEST_F(PlaySounds, TheSoundButtonSwitchesAtOnceAndAcrossRestarts) {
  Open(kStage, 1);
  auto icon = [&] {
    return Named("SoundButton").FindPath("Icon")->Get<engine::Picture>()->sprite.file;
  };
  EXPECT_EQ(icon(), "ui/sound-on.png");
  Tap("SoundButton");
  EXPECT_EQ(icon(), "ui/sound-off.png");
  EXPECT_FALSE(Saved().sound);
  EXPECT_FALSE(SoundMain::soundStatus);
  // Drops what was recorded up to the switch, so the check below covers only the solve.
  Sounds();
  Assemble(0);
  EXPECT_TRUE(Sounds().empty());

  Reopen();
  EXPECT_EQ(icon(), "ui/sound-off.png");
  Tap("SoundButton");  // back on, and the button's own click confirms it
  EXPECT_EQ(icon(), "ui/sound-on.png");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sounds/click.ogg"});
  EXPECT_TRUE(Saved().sound);
}

}  // namespace
