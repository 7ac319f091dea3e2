#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdMAnager.h"
#include "ads/package/AdScheduler.h"
#include "ads/package/HouseAdScreen.h"
#include "ads/package/HouseAds.h"
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "platform/paint/Painter.h"
#include "platform/sdl/CanvasPlacement.h"
#include "play/CoinCounter.h"
#include "play/MainLogic.h"
#include "scenes/Scenes.h"
#include "state/SaveValue.h"
#include "state/Translation.h"
#include "support/PlayScreen.h"

namespace {

const std::vector<std::u16string> kLevel = {
    u"cat",  u"dog",  u"sun",  u"moon", u"tree", u"fish", u"bird", u"frog", u"milk", u"cake",
    u"soup", u"rice", u"ship", u"boat", u"car",  u"bus",  u"rose", u"lily", u"oak",  u"pine"};

constexpr char kNotLoaded[] = "Межстраничная реклама не загружена!";

// The play screen with the house ads on virtual time, settled at every frame's drain point, their
// tasks on the package's own thread (the desktop) or on the frame loop (a browser).
class Ads : public PlayScreen, public testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    PlayScreen::TearDown();
    AdMAnager::instance = {};
    ads::AdPackage::SetCurrent(nullptr);
  }
  void OpenWithAds(ads::HouseAdsSettings settings, int solvedBefore = 0) {
    settings.virtualTime = true;
    settings.ownThread = GetParam();
    package = std::make_unique<ads::HouseAds>(settings);
    ads::AdPackage::SetCurrent(package.get());
    if (solvedBefore > 0) {
      SaveValue record = Saved();
      for (int w = 0; w < solvedBefore; ++w) record.indexSolvedWords[0].Add(w);
      record.etap[0] = solvedBefore / 4 * 4;
      Save(record);
    }
    Open(kLevel, 1);
    Settle();
  }
  void ReopenWithAds() {
    Reopen();
    Settle();
  }
  void Settle() {
    world->engine.SetPostBarrier([p = package.get()](double now) { p->Settle(now); });
  }
  AdMAnager& ads() const { return *Named("Controller").Get<AdMAnager>(); }
  bool Banner() const {
    engine::Object* banner = world->engine.FindByName("AdBanner");
    return banner && banner->ActiveInHierarchy() && banner->alpha > 0;
  }
  int Coins() const { return Saved().coins; }
  // The text at `path` in the shown ad of that name.
  std::u16string ShownText(const std::string& ad, const std::string& path) const {
    engine::Object* shown = world->engine.FindActiveByName(ad);
    engine::Object* label = shown ? shown->FindPath(path) : nullptr;
    return label ? label->Get<engine::Text>()->text : u"(none)";
  }

  std::unique_ptr<ads::HouseAds> package;
};

TEST_P(Ads, TheBannerShowsOnceLoadedInTheBottomStripAndGoesWithTheScreen) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  OpenWithAds(settings);
  EXPECT_FALSE(Banner());
  Seconds(1.1);
  ASSERT_TRUE(Banner());
  const engine::Rect strip = Named("AdBanner").WorldRect();
  EXPECT_EQ(strip.w, 960);
  EXPECT_EQ(strip.h, 150);
  EXPECT_EQ(strip.y + strip.h, engine::kCanvasHeight - ads::kBannerMargin);
  EXPECT_EQ(Named("AdBanner").layer, engine::Layer::Banner);

  // The back key leads to the level select and the banner is gone, with its controller.
  world->engine.QueueBack();
  Frames(2);
  EXPECT_EQ(world->engine.ActiveSceneIndex(), 2);
  EXPECT_FALSE(Banner());
  EXPECT_EQ(AdMAnager::instance.controller, nullptr);
}

TEST_P(Ads, TheBannerWithItsShadowLiesWhollyInsideTheWindowAtEverySize) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  OpenWithAds(settings);
  Seconds(1.1);
  const engine::Rect strip = Named("AdBanner").WorldRect();
  const engine::DrawList frame = world->engine.BuildDrawList();
  const auto box = std::find_if(frame.begin(), frame.end(), [&](const engine::DrawCommand& c) {
    return c.kind == engine::DrawCommand::Kind::Box && c.rect == strip;
  });
  ASSERT_NE(box, frame.end());
  const engine::Rect painted = platform::Painter::Reach(*box);
  // The window shows the canvas, letterboxed, and what is painted of it only inside it.
  for (const auto& [w, h] :
       {std::pair{360, 640}, {516, 918}, {1440, 2560}, {1280, 720}, {1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const platform::CanvasPlacement place = platform::CanvasPlacement::Fit(w, h);
    const float left = std::max(0.0f, place.offsetX), top = std::max(0.0f, place.offsetY);
    const float right = std::min(static_cast<float>(w), w - place.offsetX);
    const float bottom = std::min(static_cast<float>(h), h - place.offsetY);
    EXPECT_GE(place.offsetX + painted.x * place.scale, left);
    EXPECT_GE(place.offsetY + painted.y * place.scale, top);
    EXPECT_LE(place.offsetX + (painted.x + painted.w) * place.scale, right);
    EXPECT_LE(place.offsetY + (painted.y + painted.h) * place.scale, bottom);
  }
}

TEST_P(Ads, TheHouseAdsSpeakTheLanguageTheDeviceNames) {
  std::string device;
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  settings.language = [&device] { return device; };
  OpenWithAds(settings);
  const std::pair<std::string, std::u16string> cases[] = {
      {"ru", u"Угадай слова по фотографиям"},
      {"pt_BR.UTF-8", u"Adivinhe as palavras nas fotos"},
      {"de-AT", u"Erraten Sie die Wörter auf den Fotos"},
      {"fr_FR@euro", u"Devinez les mots cachés dans les photos"},
      {"it", u"Indovina le parole nelle foto"},
      {"es", u"Adivina las palabras de las fotos"},
      {"nl_NL", u"Guess the words in the photos"},
      {"", u"Guess the words in the photos"},
  };
  for (const auto& [language, line] : cases) {
    SCOPED_TRACE(language);
    device = language;
    world->engine.LoadScene(3);
    Frames(2);
    Seconds(1.1);
    ASSERT_TRUE(Banner());
    EXPECT_EQ(ShownText("AdBanner", "Slogan"), line);
  }
  // The interstitial too, from the same setting.
  device = "ru";
  ads().RequestInterstinal();
  Seconds(1.1);
  ads().ShowFullScreen();
  Frames(1);
  EXPECT_EQ(ShownText("AdInterstitial", "Card/Play/Caption"), u"Играть сейчас");
}

TEST_P(Ads, TheWatchVideoButtonComesThirtySecondsAfterAVideoIsReady) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 2;
  OpenWithAds(settings);
  Seconds(2.1);
  EXPECT_EQ(log.Count("HandleRewardBasedVideoLoaded event received"), 1);
  Seconds(29.8);
  EXPECT_FALSE(Active("VideoButton"));
  Seconds(0.2);
  EXPECT_TRUE(Active("VideoButton"));
  EXPECT_EQ(Named("VideoButton").Get<engine::AnimationPlayer>()->Playing(), "ADSButton_start");
}

TEST_P(Ads, LeavingTheScreenWithinThirtySecondsNeverShowsTheButton) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  OpenWithAds(settings);
  Seconds(20);
  world->engine.QueueBack();
  Frames(2);
  Seconds(40);
  EXPECT_EQ(world->engine.FindByName("VideoButton"), nullptr);
  // A video still ready when the next play screen opens starts its own wait there.
  world->engine.LoadScene(3);
  Frames(2);
  Seconds(29.9);
  EXPECT_FALSE(Active("VideoButton"));
  Seconds(0.2);
  EXPECT_TRUE(Active("VideoButton"));
}

// A video watched to the end pays exactly 15 coins, whatever amount it reports.
TEST_P(Ads, TheRewardedVideoPaysFifteenCoinsWhateverItReports) {
  for (const double amount : {10.0, 100.0, 2.5}) {
    SCOPED_TRACE(amount);
    ads::HouseAdsSettings settings;
    settings.loadSeconds = 1;
    settings.videoSeconds = 3;
    settings.rewardAmount = amount;
    OpenWithAds(settings);
    Seconds(31.1);
    ASSERT_TRUE(Active("VideoButton"));
    const int before = Coins();
    Tap("VideoButton");
    Frames(1);
    EXPECT_TRUE(Active("AdVideo"));
    EXPECT_EQ(Named("AdVideo").layer, engine::Layer::Ad);
    EXPECT_EQ(log.Count("HandleRewardBasedVideoOpened event received"), 1);
    EXPECT_EQ(log.Count("HandleRewardBasedVideoStarted event received"), 1);
    Seconds(3.1);
    EXPECT_FALSE(Active("AdVideo"));
    const std::string shortest = amount == 10 ? "10" : amount == 100 ? "100" : "2.5";
    EXPECT_EQ(log.Count("HandleRewardBasedVideoRewarded event received for " + shortest + " coins"),
              1);
    EXPECT_EQ(log.Count("HandleRewardBasedVideoClosed event received"), 1);
    EXPECT_EQ(Coins(), before + 15);
    EXPECT_EQ(TextOf("coinsText"), Saved().ShowCoins());
    EXPECT_FALSE(Active("VideoButton"));  // the reward hides it until the next video is ready
    // Its coins fly in from the button, and the counter then shows the balance.
    EXPECT_GT(Named("CoinFlight").Get<CoinCounter>()->Flying(), 0u);
    Seconds(1.2);
    EXPECT_EQ(TextOf("CoinsShown"), TextOf("coinsText"));
    world.reset();
    AdMAnager::instance = {};
    package.reset();
    log.Clear();
    SetUp();
  }
}

TEST_P(Ads, AVideoClosedEarlyPaysNothingAndLeavesTheButton) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  settings.videoSeconds = 5;
  OpenWithAds(settings);
  Seconds(31.1);
  const int before = Coins();
  Tap("VideoButton");
  Seconds(1);
  // The back key closes the video first; the play screen stays.
  world->engine.QueueBack();
  Frames(2);
  EXPECT_EQ(world->engine.ActiveSceneIndex(), 3);
  EXPECT_FALSE(Active("AdVideo"));
  EXPECT_EQ(log.Count("HandleRewardBasedVideoClosed event received"), 1);
  EXPECT_EQ(log.Count("HandleRewardBasedVideoRewarded event received for 10 coins"), 0);
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(Active("VideoButton"));
}

// A back key in the frame of the tap that shows the video goes to the video, not to the play
// screen under it: the screen stays, and nothing the player watches goes unpaid.
TEST_P(Ads, TheBackKeyInTheFrameThatShowsTheVideoClosesTheVideo) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  settings.videoSeconds = 3;
  OpenWithAds(settings);
  Seconds(31.1);
  ASSERT_TRUE(Active("VideoButton"));
  const int before = Coins();
  const engine::Rect r = Named("VideoButton").WorldRect();
  world->engine.QueueTap(r.x + r.w / 2, r.y + r.h / 2);
  world->engine.QueueBack();
  Frames(2);
  EXPECT_EQ(world->engine.ActiveSceneIndex(), 3);
  EXPECT_FALSE(Active("AdVideo"));
  Seconds(4);
  EXPECT_EQ(log.Count("HandleRewardBasedVideoClosed event received"), 1);
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(Active("VideoButton"));
}

TEST_P(Ads, AVideoThatIsNotReadyIsOnlyLogged) {
  ads::HouseAdsSettings settings;
  settings.video = ads::HouseAdsSettings::Load::NeverEnds;
  OpenWithAds(settings);
  ads().ShowVideoAD();
  EXPECT_EQ(log.Count("Видеовознаграждение не доступно!"), 1);
  Frames(1);
  EXPECT_EQ(world->engine.FindByName("AdVideo"), nullptr);
}

TEST_P(Ads, AFailedVideoLoadIsLoggedWithItsMessageAndNotRetried) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  settings.video = ads::HouseAdsSettings::Load::Fails;
  OpenWithAds(settings);
  Seconds(40);
  EXPECT_EQ(log.Count("HandleRewardBasedVideoFailedToLoad event received with message: No fill"),
            1);
  EXPECT_FALSE(Active("VideoButton"));
}

TEST_P(Ads, WhatIsTypedWhileTheInterstitialCoversTheScreenReachesNothingBeneath) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  OpenWithAds(settings);
  Seconds(1.1);
  ads().ShowFullScreen();
  Frames(1);
  ASSERT_TRUE(Active("AdInterstitial"));
  auto type = [&](const std::u16string& word) {
    for (const char16_t unit : word)
      world->engine.QueueKey({engine::KeyEvent::Name::Text, std::u16string(1, unit), false});
    world->engine.QueueKey({engine::KeyEvent::Name::Enter, {}, false});
    Frames(2);
  };
  type(kLevel[0]);
  EXPECT_TRUE(Saved().indexSolvedWords[0].Empty()) << "the word was typed under the card";
  world->engine.QueueBack();
  Frames(1);
  EXPECT_FALSE(Active("AdInterstitial"));
  type(kLevel[0]);
  EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 1) << "once it is closed, the keys play again";
}

// The interstitial comes after the 9th and the 19th solved word of the level, counting words
// solved before the screen opened.
TEST_P(Ads, TheInterstitialComesAfterTheNinthAndTheNineteenthWord) {
  struct Case {
    int solvedBefore;
    std::vector<int> shownAfter;  // counts of solved words after which a card is up
  };
  for (const Case& c : {Case{0, {9, 19}}, Case{9, {19}}, Case{12, {19}}}) {
    SCOPED_TRACE(c.solvedBefore);
    ads::HouseAdsSettings settings;
    settings.loadSeconds = 1;
    OpenWithAds(settings, c.solvedBefore);
    Seconds(1.1);
    EXPECT_FALSE(Active("AdInterstitial"));
    std::vector<int> shown;
    for (int word = c.solvedBefore; word < 20; ++word) {
      Assemble(word);
      Frames(1);
      if (Active("AdInterstitial")) {
        shown.push_back(word + 1);
        EXPECT_EQ(Named("AdInterstitial").layer, engine::Layer::Ad);
        Tap("InterstitialClose");
        Frames(1);
        EXPECT_FALSE(Active("AdInterstitial"));
      }
      Seconds(1.6);  // the next stage's cards, and a fresh interstitial loaded
    }
    EXPECT_EQ(shown, c.shownAfter);
    EXPECT_EQ(log.Count(kNotLoaded), 0);
    world.reset();
    AdMAnager::instance = {};
    package.reset();
    log.Clear();
    SetUp();
  }
}

TEST_P(Ads, AnInterstitialNotLoadedYetIsSkippedWithALogLine) {
  ads::HouseAdsSettings settings;
  settings.interstitial = ads::HouseAdsSettings::Load::NeverEnds;
  OpenWithAds(settings, 8);
  Assemble(8);
  Frames(1);
  EXPECT_EQ(log.Count(kNotLoaded), 1);
  EXPECT_FALSE(Active("AdInterstitial"));
}

TEST_P(Ads, AShownCardLivesOnWhenANewInterstitialReplacesItsAd) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  OpenWithAds(settings, 8);
  Seconds(1.1);
  Assemble(8);
  Frames(1);
  ASSERT_TRUE(Active("AdInterstitial"));
  ads().RequestInterstinal();
  ads().RequestInterstinal();
  Frames(5);
  EXPECT_TRUE(Active("AdInterstitial"));
  world->engine.QueueBack();  // the card takes the back key; the play screen stays
  Frames(2);
  EXPECT_FALSE(Active("AdInterstitial"));
  EXPECT_EQ(world->engine.ActiveSceneIndex(), 3);
}

// A reward whose effect is still queued when its play screen closes is paid all the same, and
// shows on the play screen open by then.
TEST_P(Ads, ARewardArrivingAfterItsScreenClosedStillPays) {
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  OpenWithAds(settings);
  Seconds(1.1);
  const int before = Coins();
  // The reward is raised and the screen closes in one frame, after that frame's drain point.
  world->engine.Post([this] {
    package->RewardedVideo().OnAdRewarded.Raise(nullptr, {"coins", 10});
    world->engine.LoadScene(3);
  });
  Frames(1);  // the switch: the old controller is gone, the reward's effect still queued
  Frames(2);
  EXPECT_EQ(Coins(), before + 15);
  EXPECT_EQ(TextOf("coinsText"), Saved().ShowCoins());
}

TEST_P(Ads, ASecondControllerGivesWayToTheFirst) {
  OpenWithAds({});
  AdMAnager& first = ads();
  engine::Object& other = world->engine.SceneRoot().CreateChild("Other");
  auto& second = other.Add<AdMAnager>();
  Frames(1);
  EXPECT_TRUE(second.Removed());
  EXPECT_FALSE(first.Removed());
  EXPECT_EQ(AdMAnager::instance.controller, &first);
}

TEST_P(Ads, HidingTheBannerBeforeAnyPlayScreenDoesNothing) {
  AdMAnager::instance.HideBanner();
  EXPECT_EQ(AdMAnager::instance.bannerView, nullptr) << "no banner made to be hidden";
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 1;
  OpenWithAds(settings);
  Seconds(1.1);
  EXPECT_TRUE(Banner()) << "the early hide does not hold back the play screen's banner";
}

INSTANTIATE_TEST_SUITE_P(Scheduler, Ads, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "OwnThread" : "FrameLoop";
                         });

// Without a thread the package's tasks run at the frame loop's drain point, on the thread that
// settles it, in time order and those due at once among them; the steady clock serves too.
TEST(AdScheduler, OnTheFrameLoopTasksRunWhereTheLoopSettlesIt) {
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> ran;
  {
    ads::AdScheduler scheduler(false, true);
    auto task = [&](std::string name) {
      return [&, name] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        ran.push_back(name);
      };
    };
    scheduler.After(0.5, task("late"));
    scheduler.After(0.1, task("first"));
    scheduler.After(0.1, [&] {
      ran.push_back("second");
      scheduler.After(0, task("asked by second"));
    });
    scheduler.Settle(0.05);
    EXPECT_TRUE(ran.empty());
    scheduler.Settle(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "asked by second"}));
    scheduler.Settle(1);
    EXPECT_EQ(ran.back(), "late");
    scheduler.After(0, task("after the stop"));
    scheduler.Stop();
    scheduler.Settle(2);
    EXPECT_EQ(ran.size(), 4u);
  }
  ads::AdScheduler steady(false, false);
  bool done = false;
  steady.After(0, [&] { done = true; });
  steady.Settle(0);
  EXPECT_TRUE(done);
}

}  // namespace

// The event path as the real package takes it: loads and events on the package's own thread,
// on the steady clock, while frames run and play screens come and go; the effects reach the frame
// loop through Engine::Post. Run under ThreadSanitizer by scripts/test-threads.
TEST(Threads, AdEventsFromThePackageThreadReachTheFrameLoop) {
  TempLevel level(kLevel, 1);
  ads::HouseAdsSettings settings;
  settings.loadSeconds = 0.002;
  settings.videoSeconds = 0.05;
  ads::HouseAds package(settings);
  ads::AdPackage::SetCurrent(&package);
  int shown = 0;
  {
    TestWorld world(level.Root());
    Translation::languageindex = 0;
    Translation::LevelIndex = 1;
    RegisterScenes(world.engine);
    world.engine.LoadScene(3);
    // For a second and a half of the package's thread at work, and on until four videos have
    // shown, however slow the machine; the deadline only ends a run that hangs.
    const auto start = std::chrono::steady_clock::now();
    auto running = [&] {
      const auto spent = std::chrono::steady_clock::now() - start;
      return spent < std::chrono::seconds(60) &&
             (spent < std::chrono::milliseconds(1500) || shown < 4);
    };
    for (int frame = 0; running(); ++frame) {
      world.Frames(1);
      AdMAnager* ads = AdMAnager::instance.controller;
      if (ads && package.RewardedVideo().IsLoaded()) {
        ads->ShowVideoAD();
        ++shown;
      }
      if (frame % 25 == 24) world.engine.LoadScene(3);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  AdMAnager::instance = {};
  ads::AdPackage::SetCurrent(nullptr);
  EXPECT_GE(shown, 4);
}

// Unsubscribing waits for a call of that handler running on the package's thread, so its owner
// may go as soon as it returns; other handlers do not hold it up.
TEST(Threads, UnsubscribingWaitsForTheHandlersRunningCall) {
  ads::AdEvent<ads::EventArgs> event;
  std::atomic<bool> entered = false, finished = false;
  const auto slow = event.Subscribe([&](const void*, const ads::EventArgs&) {
    entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    finished = true;
  });
  event.Subscribe([](const void*, const ads::EventArgs&) {});
  std::thread raiser([&] { event.Raise(nullptr, {}); });
  while (!entered) std::this_thread::yield();
  event.Unsubscribe(slow);
  EXPECT_TRUE(finished);
  raiser.join();
  finished = false;
  event.Raise(nullptr, {});
  EXPECT_FALSE(finished);
}
