/*
 * Runs the game's menu scenes headlessly, from the language screen to the level select and the
 * ways to and from the play screen, and checks the screen, the log and the stored save after taps
 * and back keys. A test usually stores a record, calls Launch to build a new world at a scene,
 * then queues input and runs frames, since input takes effect only as frames pass. The save on
 * disk and statics such as Translation::languageindex outlive a world, so a second Launch acts as
 * a restart only for what the test has set back itself. Tests with an ad package, a flusher or a
 * full disk set that up around the launch and undo it in a fixed order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Settings.h"
#include "ads/AdMAnager.h"
#include "ads/package/HouseAds.h"
#include "engine/DataFolder.h"
#include "engine/Durability.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Widgets.h"
#include "menus/ChooseScene.h"
#include "menus/DoNotDelete.h"
#include "menus/LevelBuild.h"
#include "menus/LevelPrefabComponent.h"
#include "menus/SaveStatusLine.h"
#include "play/CreateButtonWithText.h"
#include "scenes/Scenes.h"
#include "scenes/ScreenBase.h"
#include "sound/SoundMain.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/SmallDisk.h"
#include "support/TestWorld.h"
#include "text/LanguageButton.h"

namespace {

// The game's scenes over the shipped assets, with a save file of its own.
class Menus : public testing::Test {
 protected:
  // The ad manager's instance is static and would carry its state into the next test. It is
  // replaced only after the world is gone, so no scene object is still running against it.
  void TearDown() override {
    world.reset();
    AdMAnager::instance = {};
  }
  // Replaces the world and opens one scene, 0 being the language screen, 1 the start screen, 2 the
  // level select and 3 the play screen. The save file and the statics are left as they are, and
  // anything set on the old engine, such as a post barrier, has to be set again afterwards.
  void Launch(int scene = 0) {
    // Without this the assignment below would build the new world while the old one still lives,
    // and two would exist at once.
    world.reset();
    world = std::make_unique<TestWorld>();
    RegisterScenes(world->engine);
    world->engine.LoadScene(scene);
    world->Frames(2);
  }
  // Fills a new record on each call, so a value taken before an action does not change with it.
  SaveValue Saved() const {
    SaveValue record;
    record.LoadSave();
    return record;
  }
  void Save(const SaveValue& record) { SavesXMLLogic::SavesValues(record); }
  int Scene() const { return world->engine.ActiveSceneIndex(); }
  // Throws on a missing name, so a test fails with the name it looked for instead of going through
  // a null pointer.
  engine::Object& Named(const std::string& name) const {
    engine::Object* object = world->engine.FindByName(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
  }
  // False means hidden, under a hidden parent, or not in the scene at all. A test that must tell
  // these apart needs Named.
  bool Active(const std::string& name) const {
    engine::Object* object = world->engine.FindByName(name);
    return object && object->ActiveInHierarchy();
  }
  // Taps the centre of the object's rectangle: x 100 and width 40 give 120. The position is taken
  // now and the tap handled in the frames that follow, so whatever lies on top there receives it.
  // Look objects up again after a tap that changes the scene.
  void Tap(engine::Object& object) {
    const engine::Rect r = object.WorldRect();
    world->engine.QueueTap(r.x + r.w / 2, r.y + r.h / 2);
    world->Frames(2);
  }
  void Tap(const std::string& name) { Tap(Named(name)); }
  void Back() {
    world->engine.QueueBack();
    world->Frames(2);
  }
  int Levels() const { return InstalledLevelCount(); }
  // Button i belongs to level i, counted from 0, by the order of the children of Content. The
  // pointers are for the scene now open, so ask again after each Launch.
  std::vector<engine::Object*> LevelButtons() const {
    engine::Object& content = Named("Content");
    std::vector<engine::Object*> buttons;
    for (size_t i = 0; i < content.ChildCount(); ++i) buttons.push_back(content.Child(i));
    return buttons;
  }

  std::error_code ignored;
  GameGlobals globals;  // before the world, which goes first
  std::unique_ptr<TestWorld> world;
  // Collects over the whole test, across launches. A test that counts the same line after several
  // launches calls Clear in between.
  engine::LogCapture log;
};

// Nothing is saved beforehand, so the values read back are the defaults. A stored lanindex of -1
// means that no language is chosen yet, while the texts meanwhile use index 0.
TEST_F(Menus, TheFirstLaunchWritesTheDefaultsAndWaitsForALanguage) {
  Launch();
  EXPECT_EQ(Scene(), 0);
  ASSERT_TRUE(std::filesystem::exists(SavesXMLLogic::path()));
  const SaveValue saved = Saved();
  EXPECT_EQ(saved.lanindex, -1);
  EXPECT_EQ(saved.coins, 210);
  EXPECT_TRUE(saved.sound);
  EXPECT_EQ(Translation::languageindex, 0);
  engine::Object& list = Named("Languages");
  ASSERT_EQ(list.ChildCount(), 7u);
  for (size_t i = 0; i < 7; ++i)
    EXPECT_EQ(list.Child(i)->Find<engine::Text>()->text, Translation::language[i]);

  Tap(*list.Child(5));  // Deutsch
  EXPECT_EQ(log.Count("5"), 1);
  EXPECT_EQ(Translation::languageindex, 5);
  EXPECT_EQ(Saved().lanindex, 5);
  EXPECT_EQ(Scene(), 1);
  EXPECT_EQ(Named("PlayButton").Find<engine::Text>()->text, Translation::m_play[5]);

  // Put back as a new process would find it, so the 5 expected below can only come from the save.
  Translation::languageindex = 0;
  Launch();
  EXPECT_EQ(log.Count("5 lan"), 1);
  EXPECT_EQ(Scene(), 1);
  EXPECT_EQ(Translation::languageindex, 5);
}

// The garbage has to be in place before Launch, which is when the save is first read. The copy is
// compared byte for byte, hence the binary mode on both streams.
TEST_F(Menus, AnUnreadableSaveFileIsKeptAsideBeforeTheFirstChoiceReplacesIt) {
  const std::string garbage = "not a save file, but somebody's progress may be in it";
  std::ofstream(SavesXMLLogic::path(), std::ios::binary) << garbage;
  Launch();
  EXPECT_EQ(Scene(), 0);  // the language screen waits for a choice
  Tap(*Named("Languages").Child(5));
  EXPECT_EQ(Saved().lanindex, 5);
  std::ifstream kept(SavesXMLLogic::path() + ".unreadable", std::ios::binary);
  ASSERT_TRUE(kept) << "the unreadable file was not kept";
  const std::string bytes((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(bytes, garbage);
  // The error code takes a failed removal, which then neither throws nor fails the test.
  std::filesystem::remove(SavesXMLLogic::path() + ".unreadable", ignored);
}

// The colours of col in turn, from the scene's start value, wrapped before use.
TEST_F(Menus, LanguageButtonsTakeTheColoursInTurn) {
  struct Case {
    int start;
    std::vector<int> colours;
    int end;
  };
  // The index is wrapped, used, then raised, so the end value may lie one past the table. From 2
  // it uses colour 2 and becomes 3, which wraps to 0, and the seventh button leaves it at 3 again.
  // An index out of range goes to 0 and not to its remainder: 7 starts with colour 0, where 7 % 3
  // would give 1.
  for (const Case& c : {Case{0, {0, 1, 2, 0, 1, 2, 0}, 1}, Case{2, {2, 0, 1, 2, 0, 1, 2}, 3},
                        Case{7, {0, 1, 2, 0, 1, 2, 0}, 1}}) {
    SCOPED_TRACE(c.start);
    world.reset();
    world = std::make_unique<TestWorld>();
    LanguageButton* screen = nullptr;
    // The builder refers to screen and c of this turn of the loop, so the scene may be loaded only
    // within it. The pointer is null until the scene has been built.
    world->engine.RegisterScene(0, [&](engine::Object& root) {
      engine::Object& list = root.CreateChild("List");
      screen = &root.CreateChild("Screen").Add<LanguageButton>();
      screen->langTransform = &list;
      // A factory rather than a shared object: each call hands a new button to its caller, who
      // owns it.
      screen->langPrefab = [] {
        auto button = std::make_unique<engine::Object>("Language");
        button->Add<engine::Picture>();
        button->CreateChild("Caption").Add<engine::Text>();
        button->Add<engine::Button>();
        return button;
      };
      screen->col = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
      screen->indexcolor = c.start;
    });
    world->engine.LoadScene(0);
    world->Frames(1);
    engine::Object& list = *world->engine.FindByName("List");
    ASSERT_EQ(list.ChildCount(), 7u);
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(list.Child(i)->Get<engine::Picture>()->color,
                screen->col[static_cast<size_t>(c.colours[i])]);
    EXPECT_EQ(screen->indexcolor, c.end);
  }
}

// A saved language the tables lack asks again; the file stays as it is until a tap.
TEST_F(Menus, ASavedLanguageOutsideTheTablesAsksAgain) {
  // The tables hold seven languages, 0 to 6. So 7 is the first index past them, 100 lies far
  // outside, and -2 is below the -1 that stands for no choice.
  for (const int saved : {7, 100, -2}) {
    SCOPED_TRACE(saved);
    SaveValue record;
    record.lanindex = saved;
    record.coins = 333;
    Save(record);
    // The write time also catches a launch that writes the same contents back, which comparing
    // values would miss.
    const auto before = std::filesystem::last_write_time(SavesXMLLogic::path());
    log.Clear();
    Launch();
    EXPECT_EQ(Scene(), 0);
    EXPECT_EQ(Translation::languageindex, -1);
    EXPECT_EQ(log.Count(std::to_string(saved) + " lan"), 1);
    EXPECT_EQ(Saved().lanindex, saved);
    EXPECT_EQ(std::filesystem::last_write_time(SavesXMLLogic::path()), before);
    // Every screen stays within its tables with no language chosen.
    world->engine.LoadScene(1);
    world->Frames(2);
    world->engine.LoadScene(2);
    world->Frames(2);
    EXPECT_EQ(Named("chooseLevel").Get<engine::Text>()->text, u"");
    world->engine.LoadScene(0);
    world->Frames(2);
    Tap(*Named("Languages").Child(1));
    EXPECT_EQ(Saved().lanindex, 1);
    EXPECT_EQ(Saved().coins, 333);
  }
}

// Progress and coins are set to values other than the defaults, so that a change of language which
// rewrote the whole record would show.
TEST_F(Menus, TheChangeOfLanguageForgetsTheChoiceAtOnceAndAtTheNextLaunch) {
  SaveValue record;
  record.lanindex = 2;
  record.progress_ended_levels[2] = 3;
  record.coins = 400;
  Save(record);
  Launch();
  ASSERT_EQ(Scene(), 1);
  Tap("ChangeLanguage");
  EXPECT_EQ(Scene(), 0);
  EXPECT_TRUE(Active("Languages"));
  EXPECT_EQ(Saved().lanindex, -1);
  EXPECT_EQ(Saved().progress_ended_levels[2], 3);
  EXPECT_EQ(Saved().coins, 400);
  log.Clear();
  Launch();
  EXPECT_EQ(Scene(), 0);
  EXPECT_EQ(log.Count("-1 lan"), 1);
}

// Nothing can be written from the first launch on, and the player changes language on the way:
// the language screen must not take the unwritten record for a first launch.
TEST_F(Menus, AFirstLaunchOnAFullDiskThenAChangeOfLanguageLosesNothing) {
  // The body reports through its returned text: empty means that all held, otherwise it names each
  // failed check. No value at all means that the private mounts could not be had, and the test is
  // skipped.
  const std::optional<std::string> failure = InPrivateMounts([&]() -> std::string {
    const std::string data = engine::DataFolder::Path();
    // The small disk has to be mounted and filled before the launch, or the defaults would be
    // written and the first launch would not be an unsaved one.
    if (std::string why = MountSmallDisk(data, 64); !why.empty()) return why;
    if (!FillDisk(data + "/filler")) return "cannot fill the disk";
    std::string r;
    auto check = [&r](bool ok, const char* what) {
      if (!ok) r += std::string(what) + "\n";
    };
    Launch();
    check(Scene() == 0 && Active("Languages"), "the language screen waits for a choice");
    check(Active("NotSaved"), "the line is shown on the first launch");
    check(Named("NotSaved").Find<engine::Text>()->text == Translation::m_notSaved[0],
          "before a choice the line begins in English");
    // Sixty frames make a second, and the one frame more carries the line past its turn into the
    // next language.
    world->Frames(static_cast<int>(60 * SaveStatusLine::kSecondsPerLanguage) + 1);
    check(Named("NotSaved").Find<engine::Text>()->text == Translation::m_notSaved[1],
          "and goes on in French");
    Tap(*Named("Languages").Child(5));  // Deutsch
    check(Scene() == 1, "Deutsch opens the start screen");
    check(Named("NotSaved").Find<engine::Text>()->text == Translation::m_notSaved[5],
          "the line is in German");
    SaveValue().PlusCoins(15);  // a rewarded video, watched while the disk is full
    Tap("ChangeLanguage");
    check(Scene() == 0 && Active("Languages"), "the change of language waits for a choice");
    // Room is made before the tap, so the write that stores the choice is the one that succeeds.
    std::filesystem::remove(data + "/filler");
    Tap(*Named("Languages").Child(6));  // Italiano: the first write that holds
    check(Scene() == 1, "Italiano opens the start screen");
    check(!Active("NotSaved"), "the line goes once a write holds");
    // Reads the file itself, to show that the record kept in memory while the disk was full has
    // reached it.
    const std::optional<SavesValuesData> stored = SavesXMLLogic::ReadFile(SavesXMLLogic::path());
    check(stored && stored->lanindex == 6, "the file holds Italian");
    // The 210 coins of a first launch and the 15 of the video make 225.
    check(stored && stored->coins == 225, "the file holds the coins earned on the full disk");
    return r;
  });
  if (!failure) GTEST_SKIP() << "this machine gives no mount namespace to a test";
  EXPECT_EQ(*failure, "");
}

// Where a write is lasting only once the platform has flushed it (a browser's storage), a flush
// that keeps the player waiting is said on screen too, and the line goes once it has held.
TEST_F(Menus, AWriteTheStorageHasNotConfirmedIsShownAfterAWhile) {
  std::vector<uint64_t> asked;
  // Only notes the number of each flush and confirms none, so the writes stay pending until
  // Flushed is called below. It refers to a local vector and must be taken out before the test
  // ends.
  engine::Durability::SetFlusher([&asked](uint64_t flush) { asked.push_back(flush); });
  Launch();  // the first launch writes the defaults, and two frames run
  ASSERT_FALSE(asked.empty());
  EXPECT_FALSE(Active("NotSaved")) << "a flush under way is not a failure yet";
  // With the frames already run by Launch this goes just past the grace period.
  world->Frames(static_cast<int>(60 * SaveStatusLine::kSavingGraceSec));
  EXPECT_TRUE(Active("NotSaved"));
  engine::Durability::Flushed(asked.back(), true);
  world->Frames(1);
  EXPECT_FALSE(Active("NotSaved"));
  engine::Durability::SetFlusher({});
}

// The reset button shows once the language's completed levels equal indexLevel, colLevel.
TEST_F(Menus, TheResetIsOfferedOnceEveryLevelOfTheLanguageIsDone) {
  Launch(1);
  const int levels = Levels();
  ASSERT_GT(levels, 1);
  struct Case {
    int language;
    int completed;  // by the current language
    int otherCompleted;
    bool offered;
  };
  // The count must equal the number of levels exactly: one fewer or one more offers nothing. The
  // first case gives all levels to the neighbouring language, which must not count.
  for (const Case& c : {Case{0, 0, levels, false}, Case{0, levels - 1, 0, false},
                        Case{3, levels, 0, true}, Case{3, levels + 1, 0, false}}) {
    SCOPED_TRACE(c.completed);
    SaveValue record;
    record.lanindex = c.language;
    record.progress_ended_levels[static_cast<size_t>(c.language)] = c.completed;
    record.progress_ended_levels[static_cast<size_t>(c.language + 1)] = c.otherCompleted;
    Save(record);
    // A launch straight into scene 1 passes by the language screen, so the current language is set
    // by hand to match the record.
    Translation::languageindex = c.language;
    Launch(1);
    EXPECT_EQ(Active("ResetButton"), c.offered);
  }
}

TEST_F(Menus, TheResetClearsTheLanguageAndKeepsTheRest) {
  const int levels = [&] {
    Launch(1);
    return Levels();
  }();
  SaveValue record;
  record.lanindex = 1;
  record.coins = 512;
  record.rate = true;
  // Only language 1 is complete, which brings up the button. The 4 and the 2 beside it must
  // survive the reset.
  record.progress_ended_levels = {4, levels, 2, 0, 0, 0, 0};
  record.etap[1] = 8;
  record.indexSolvedWords[1].Add(3);
  record.bighint[1].Add(2);
  record.smallhint[1].Add(1);
  record.indexSolvedWords[0].Add(7);
  Save(record);
  Translation::languageindex = 1;
  Launch(1);
  ASSERT_TRUE(Active("ResetButton"));
  Tap("ResetButton");
  ASSERT_TRUE(Active("ResetProgressPanel"));
  // The panel gets time to open before its button is tapped, and as long again to close.
  world->Frames(20);
  Tap(*Named("ResetProgressPanel").FindPath("Window/OkButton"));
  world->Frames(20);
  EXPECT_FALSE(Active("ResetProgressPanel"));
  EXPECT_FALSE(Active("ResetButton"));
  // Starting from a copy of the whole record makes the comparison strict: whatever is not cleared
  // here, etap[1] and the other language's solved words included, must come back unchanged.
  SaveValue expected = record;
  expected.progress_ended_levels[1] = 0;
  expected.indexSolvedWords[1].Clear();
  expected.bighint[1].Clear();
  expected.smallhint[1].Clear();
  EXPECT_EQ(Saved(), expected);
}

TEST_F(Menus, TheOtherGamesButtonOpensTheDevelopersPage) {
  SaveValue record;
  record.lanindex = 0;
  Save(record);
  Launch();
  Tap("OurGames");
  // Comparing the whole list also shows that one tap opens the page once.
  EXPECT_EQ(world->platform.openedUrls, std::vector<std::string>{settings::kDeveloperPageAddress});
  EXPECT_EQ(Scene(), 1);
}

// With one level done, index 0 is finished, index 1 is open and the rest are locked. The seven
// words added belong to the open level, so its slider stands at 7 of 20.
TEST_F(Menus, TheLevelSelectOpensOnlyTheLevelReached) {
  SaveValue record;
  record.lanindex = 0;
  record.progress_ended_levels[0] = 1;
  for (int w = 0; w < 7; ++w) record.indexSolvedWords[0].Add(w);
  record.progress_ended_levels[3] = 5;  // another language's progress changes nothing here
  Save(record);
  Launch(2);
  const std::vector<engine::Object*> buttons = LevelButtons();
  ASSERT_EQ(static_cast<int>(buttons.size()), Levels());
  auto record0 = [&](size_t i) { return buttons[i]->Get<LevelPrefabComponent>(); };
  // Asks what a tap at the button's own position would hit, without tapping. A finished or locked
  // button is passed over.
  auto taps = [&](size_t i) {
    const engine::Vec3 p = buttons[i]->WorldPosition();
    return world->engine.TapTargetAt(p.x, p.y) == buttons[i];
  };
  EXPECT_EQ(record0(0)->levelText->text, u"level 1");
  EXPECT_FALSE(taps(0));
  EXPECT_TRUE(record0(0)->check->GetObject().ActiveSelf());
  EXPECT_FALSE(record0(0)->lockIm->GetObject().ActiveSelf());
  EXPECT_EQ(record0(0)->slider->value, 20);
  EXPECT_TRUE(taps(1));
  EXPECT_EQ(record0(1)->slider->value, 7);
  EXPECT_EQ(record0(1)->slider->maxValue, 20);
  EXPECT_FALSE(record0(1)->lockIm->GetObject().ActiveSelf());
  EXPECT_FALSE(record0(1)->check->GetObject().ActiveSelf());
  EXPECT_EQ(record0(1)->fullImage->sprite.file, "Level_1/image/1.png");
  for (size_t i = 2; i < buttons.size(); ++i) {
    EXPECT_TRUE(record0(i)->lockIm->GetObject().ActiveSelf());
    EXPECT_FALSE(record0(i)->check->GetObject().ActiveSelf());
  }
  Tap(*buttons[1]);
  EXPECT_EQ(log.Count("1 tr"), 1);
  EXPECT_EQ(Translation::LevelIndex, 1);
  EXPECT_EQ(Scene(), 3);
}

// Any program may write the file: fewer than no levels done opens the first, and is stored as 0.
TEST_F(Menus, ANegativeLevelCountOpensTheFirstLevel) {
  SaveValue record;
  record.lanindex = 0;
  record.progress_ended_levels[0] = -3;
  // Written with WriteFile instead of the Save helper, so that the -3 stands in the file when the
  // game reads it.
  SavesXMLLogic::WriteFile(SavesXMLLogic::path(), SavesValuesData(record));
  Launch(2);
  const std::vector<engine::Object*> buttons = LevelButtons();
  ASSERT_FALSE(buttons.empty());
  EXPECT_FALSE(buttons[0]->Get<LevelPrefabComponent>()->lockIm->GetObject().ActiveSelf());
  Tap(*buttons[0]);
  EXPECT_EQ(Scene(), 3);
  // Any change that stores the record will do; the count read back afterwards is the corrected
  // one.
  SaveValue().PlusCoins(1);
  EXPECT_EQ(SavesXMLLogic::ReadFile(SavesXMLLogic::path())->progress_ended_levels[0], 0);
}

// The list opens with the open level in view, the last one when every level is done, and
// scrolls by drag and by wheel.
TEST_F(Menus, TheLevelListOpensOnTheOpenLevel) {
  Launch(1);
  const int levels = Levels();
  for (const int open : {0, 11, levels - 1, levels}) {
    SCOPED_TRACE(open);
    SaveValue record;
    record.lanindex = 0;
    record.progress_ended_levels[0] = open;
    Save(record);
    Launch(2);
    // When every level is done there is no open one, so the last is expected in view: with 30
    // levels, 30 gives index 29.
    const size_t shown = static_cast<size_t>(std::min(open, levels - 1));
    const engine::Rect view = Named("Levels").WorldRect();
    const engine::Rect button = LevelButtons()[shown]->WorldRect();
    EXPECT_GE(button.y, view.y);
    EXPECT_LE(button.y + button.h, view.y + view.h);
    if (open == levels)
      for (engine::Object* b : LevelButtons()) {
        const engine::Vec3 p = b->WorldPosition();
        EXPECT_NE(world->engine.TapTargetAt(p.x, p.y), b);
      }
  }
  // The last turn of the loop left the list at its final level, so there is room to scroll back.
  // Dragging the finger down from 900 to 1400 lowers the scroll value. Each phase gets a frame of
  // its own, to be handled as a separate step.
  auto& scroll = *Named("Levels").Get<engine::ScrollView>();
  const float before = scroll.Scroll();
  world->engine.QueuePointer({0, engine::InputEvents::Pointer::Phase::Down, 540, 900});
  world->Frames(1);
  world->engine.QueuePointer({0, engine::InputEvents::Pointer::Phase::Move, 540, 1400});
  world->Frames(1);
  world->engine.QueuePointer({0, engine::InputEvents::Pointer::Phase::Up, 540, 1400});
  world->Frames(30);
  EXPECT_LT(scroll.Scroll(), before);
}

// The back key: play screen to level select (banner hidden), level select to start screen,
// start screen and language screen out of the game.
TEST_F(Menus, TheBackKeyWalksBackAndQuitsFromTheFirstScreens) {
  ads::HouseAdsSettings settings;
  // The package runs on the time passed to Settle, not on the clock, so loading takes a fixed
  // number of frames: 0.5 seconds are 30 of the 60 run below.
  settings.virtualTime = true;
  settings.loadSeconds = 0.5;
  ads::HouseAds package(settings);
  ads::AdPackage::SetCurrent(&package);
  SaveValue record;
  record.lanindex = 0;
  Save(record);
  Translation::LevelIndex = 1;
  Launch(3);
  // Set after Launch, because each launch makes a new engine.
  world->engine.SetPostBarrier([&package](double now) { package.Settle(now); });
  world->Frames(60);
  ASSERT_GT(Named("AdBanner").alpha, 0);
  Back();
  EXPECT_EQ(Scene(), 2);
  world->Frames(1);
  EXPECT_EQ(Named("AdBanner").alpha, 0);
  Back();
  EXPECT_EQ(Scene(), 1);
  EXPECT_FALSE(world->engine.QuitRequested());
  Back();
  EXPECT_TRUE(world->engine.QuitRequested());

  record.lanindex = -1;
  Save(record);
  Launch(0);
  Back();
  EXPECT_TRUE(world->engine.QuitRequested());
  // The package is a local that the engine's barrier and the current pointer may refer to, so the
  // world goes first and the pointer is cleared before the package is destroyed.
  world.reset();
  AdMAnager::instance = {};
  ads::AdPackage::SetCurrent(nullptr);
}

// A button towards the play screen hides the banner first; one towards any other does not.
TEST_F(Menus, OnlyTheWayToThePlayScreenHidesTheBanner) {
  SaveValue record;
  record.lanindex = 0;
  Save(record);
  for (const int scene : {1, 2, 3}) {
    SCOPED_TRACE(scene);
    ads::HouseAdsSettings settings;
    settings.virtualTime = true;
    settings.loadSeconds = 0.1;
    ads::HouseAds package(settings);
    ads::AdPackage::SetCurrent(&package);
    Launch(3);
    world->engine.SetPostBarrier([&package](double now) { package.Settle(now); });
    world->Frames(30);
    ChooseScene& choose = world->engine.SceneRoot().CreateChild("Chooser").Add<ChooseScene>();
    choose.sceneindex = scene;
    world->Frames(1);
    EXPECT_EQ(Named("AdBanner").alpha, 1);
    // The strip follows its banner in the next frame, before the play screen's end hides it.
    choose.OpenScene();
    world->Frames(1);
    // Holds in both directions: towards scene 3 the strip is already hidden in this frame, towards
    // 1 or 2 it is still shown. A frame later the play screen has ended and it is hidden in every
    // case.
    EXPECT_EQ(Named("AdBanner").alpha == 0, scene == 3);
    world->Frames(1);
    EXPECT_EQ(Named("AdBanner").alpha, 0);
    // Undone inside the loop, since each turn has a package of its own that dies at its end.
    world.reset();
    AdMAnager::instance = {};
    ads::AdPackage::SetCurrent(nullptr);
  }
}

// A scene loaded again brings no second survivor of a kept object's name.
TEST_F(Menus, KeptObjectsDoNotPileUp) {
  world = std::make_unique<TestWorld>();
  world->engine.RegisterScene(0, [](engine::Object& root) {
    root.CreateChild("Keeper").Add<DoNotDelete>();
    root.CreateChild("Other");
  });
  world->engine.RegisterScene(1, [](engine::Object& root) { root.CreateChild("Plain"); });
  world->engine.LoadScene(0);
  // Loads scenes 0, 1, 0, 1. With the loads before and after the loop, scene 0 is built four times
  // and makes four Keepers, of which one may remain.
  for (int k = 0; k < 4; ++k) {
    world->Frames(1);
    world->engine.LoadScene(k % 2);
    world->Frames(1);
  }
  world->engine.LoadScene(0);
  world->Frames(2);
  const std::string dump = world->engine.Dump();
  size_t keepers = 0;
  for (size_t at = dump.find("Keeper"); at != std::string::npos; at = dump.find("Keeper", at + 1))
    ++keepers;
  EXPECT_EQ(keepers, 1u) << dump;
  // The survivor must stand directly under the heading of the kept objects, not among those of the
  // scene.
  EXPECT_NE(dump.find("kept\nKeeper"), std::string::npos) << dump;
}

}  // namespace
