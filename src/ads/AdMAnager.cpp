/*
 * Runs the ads of one screen and pays the reward for a watched video. Awake claims the shared
 * slot, Start requests the ads and subscribes to the video's events, and OnDestroy gives up the
 * slot and the subscriptions. The event handlers log, and those with an effect queue it through
 * OnFrameLoop. A video goes from loaded, through the wait in TimeVideoAD that reveals the button,
 * to rewarded, which hides the button and pays, and closed, which requests the next one.
 */
#include "ads/AdMAnager.h"

#include <charconv>

#include "Settings.h"
#include "ads/RewardedCoins.h"
#include "dialogs/PanelPattern.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "state/SaveValue.h"

namespace {

constexpr int32_t kRewardCoins = 15;
constexpr float kVideoButtonDelay = 30;

// The shortest decimal text that reads back as the same double: "10", "2.5".
std::string Shortest(double value) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 are enough and the conversion cannot fail. to_chars writes no terminating zero, hence the
  // end pointer below.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

AdMAnager::Shared AdMAnager::instance;

void AdMAnager::Shared::HideBanner() const {
  if (bannerView) bannerView->Hide();
}

AdMAnager::AdMAnager()
    : bannerID(settings::kBannerAdUnitId),
      interstinalID(settings::kInterstitialAdUnitId),
      videoAdID(settings::kRewardedVideoAdUnitId) {}

void AdMAnager::Awake() {
  // The first controller keeps the slot; a later one only marks itself, and its Start and
  // OnDestroy then return before touching anything shared.
  if (instance.controller) {
    m_removed = true;
    return;
  }
  instance.controller = this;
}

void AdMAnager::Start() {
  if (m_removed) return;
  mainlogic = GetObject().Get<RewardedCoins>();
  RequestInterstinal();
  ads::AdPackage* package = ads::AdPackage::Current();
  if (!package) return;
  // The video object is the package's, not this controller's, so the handlers put on it here have
  // to come off in OnDestroy.
  videoAd = &package->RewardedVideo();
  RequestVideoAD();
  m_self = GetObject().GetHandle();
  // The events differ in argument type, so the inner lambda is generic. It holds a bare this,
  // which stays valid because OnDestroy unsubscribes.
  auto bind = [this](auto handler) {
    return
        [this, handler](const void* sender, const auto& args) { (this->*handler)(sender, args); };
  };
  m_subscribed.loaded =
      videoAd->OnAdLoaded.Subscribe(bind(&AdMAnager::HandleRewardBasedVideoLoaded));
  m_subscribed.failed =
      videoAd->OnAdFailedToLoad.Subscribe(bind(&AdMAnager::HandleRewardBasedVideoFailedToLoad));
  m_subscribed.opening =
      videoAd->OnAdOpening.Subscribe(bind(&AdMAnager::HandleRewardBasedVideoOpened));
  m_subscribed.started =
      videoAd->OnAdStarted.Subscribe(bind(&AdMAnager::HandleRewardBasedVideoStarted));
  m_subscribed.rewarded =
      videoAd->OnAdRewarded.Subscribe(bind(&AdMAnager::HandleRewardBasedVideoRewarded));
  m_subscribed.closed =
      videoAd->OnAdClosed.Subscribe(bind(&AdMAnager::HandleRewardBasedVideoClosed));
  m_subscribed.left = videoAd->OnAdLeavingApplication.Subscribe(
      bind(&AdMAnager::HandleRewardBasedVideoLeftApplication));
}

void AdMAnager::OnDestroy() {
  if (m_removed) return;
  if (instance.controller == this) instance.controller = nullptr;
  if (!videoAd) return;
  // Unsubscribe waits for a running call of the handler, so after the last one no handler can
  // still be using this object. Work already queued is covered by the weak handle in OnFrameLoop.
  videoAd->OnAdLoaded.Unsubscribe(m_subscribed.loaded);
  videoAd->OnAdFailedToLoad.Unsubscribe(m_subscribed.failed);
  videoAd->OnAdOpening.Unsubscribe(m_subscribed.opening);
  videoAd->OnAdStarted.Unsubscribe(m_subscribed.started);
  videoAd->OnAdRewarded.Unsubscribe(m_subscribed.rewarded);
  videoAd->OnAdClosed.Unsubscribe(m_subscribed.closed);
  videoAd->OnAdLeavingApplication.Unsubscribe(m_subscribed.left);
}

void AdMAnager::RequestBanner() {
  ads::AdPackage* package = ads::AdPackage::Current();
  if (!package) return;
  bannerView = package->CreateBanner(bannerID, ads::AdSize{}, ads::AdPosition::Bottom);
  // This second reference keeps the view alive after the controller goes, until another banner
  // replaces it.
  instance.bannerView = bannerView;
  bannerView->LoadAd(ads::AdRequest::Builder().Build());
  bannerView->Show();
}

void AdMAnager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdMAnager::RequestInterstinal() {
  ads::AdPackage* package = ads::AdPackage::Current();
  if (!package) return;
  interstitialAd = package->CreateInterstitial(interstinalID);
  interstitialAd->LoadAd(ads::AdRequest::Builder().Build());
}

void AdMAnager::ShowFullScreen() {
  if (interstitialAd && interstitialAd->IsLoaded())
    interstitialAd->Show();
  else
    engine::Log::Info("Межстраничная реклама не загружена!");
}

void AdMAnager::RequestVideoAD() {
  if (!videoAd) return;
  videoAd->LoadAd(ads::AdRequest::Builder().Build(), videoAdID);
  // An ad that is ready already starts the wait here, without a loaded event.
  if (videoAd->IsLoaded()) StartRoutine(TimeVideoAD());
}

void AdMAnager::ShowVideoAD() {
  if (videoAd && videoAd->IsLoaded())
    videoAd->Show();
  else
    engine::Log::Info("Видеовознаграждение не доступно!");
}

void AdMAnager::GetCoins() {
  PayReward(this);
}

void AdMAnager::PayReward(AdMAnager* controller) {
  // The coins are saved before a screen is looked for, so the payment stands even when the early
  // return below leaves nothing to show.
  SaveValue record;
  record.LoadSave();
  record.PlusCoins(kRewardCoins);
  RewardedCoins* logic = controller ? controller->mainlogic : nullptr;
  if (!controller) logic = engine::Engine::Get().SceneRoot().Find<RewardedCoins>();
  if (!logic) return;
  // The reward flies from the watch-video button to the balance.
  engine::Object* button =
      controller && !controller->VIDEOButtons.empty() ? controller->VIDEOButtons[0] : nullptr;
  const engine::Vec3 p = button
                             ? button->WorldPosition()
                             : engine::Vec3{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2, 0};
  logic->ShowReward(record.ShowCoins(), {p.x, p.y}, kRewardCoins);
}

engine::Routine AdMAnager::TimeVideoAD() {
  co_await engine::WaitSeconds{kVideoButtonDelay};
  if (VIDEOButtons.empty() || !VIDEOButtons[0]) co_return;
  VIDEOButtons[0]->SetActive(true);
  PlayPanelClip(*VIDEOButtons[0], "ADSButton_start");
}

void AdMAnager::OnFrameLoop(std::function<void(AdMAnager*)> work) {
  // Called from the event handlers, on whichever thread raised the event. The handle is copied
  // here but resolved only when the loop runs the work, and the captured pointer is passed on only
  // if the object still exists then.
  engine::Engine::Get().Post([self = m_self, controller = this, work = std::move(work)] {
    work(self.Get() ? controller : nullptr);
  });
}

void AdMAnager::HandleRewardBasedVideoLoaded(const void*, const ads::EventArgs&) {
  engine::Log::Info("HandleRewardBasedVideoLoaded event received");
  OnFrameLoop([](AdMAnager* controller) {
    if (controller) controller->StartRoutine(controller->TimeVideoAD());
  });
}

void AdMAnager::HandleRewardBasedVideoFailedToLoad(const void*,
                                                   const ads::AdFailedToLoadEventArgs& args) {
  engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                    args.Message);
}

void AdMAnager::HandleRewardBasedVideoOpened(const void*, const ads::EventArgs&) {
  engine::Log::Info("HandleRewardBasedVideoOpened event received");
}

void AdMAnager::HandleRewardBasedVideoStarted(const void*, const ads::EventArgs&) {
  engine::Log::Info("HandleRewardBasedVideoStarted event received");
}

void AdMAnager::HandleRewardBasedVideoRewarded(const void*, const ads::Reward& args) {
  // Amount and Type go to the log only: an event for 10 still pays kRewardCoins, 15.
  engine::Log::Info("HandleRewardBasedVideoRewarded event received for " + Shortest(args.Amount) +
                    " " + args.Type);
  OnFrameLoop([](AdMAnager* controller) {
    // The button is hidden before the payment, yet PayReward still takes its position as the start
    // of the flight.
    if (controller && !controller->VIDEOButtons.empty() && controller->VIDEOButtons[0])
      controller->VIDEOButtons[0]->SetActive(false);
    if (controller)
      controller->GetCoins();
    else
      PayReward(nullptr);  // its screen has closed: the reward shows on the one open by then
  });
}

void AdMAnager::HandleRewardBasedVideoClosed(const void*, const ads::EventArgs&) {
  engine::Log::Info("HandleRewardBasedVideoClosed event received");
  OnFrameLoop([](AdMAnager* controller) {
    if (controller) controller->RequestVideoAD();
  });
}

void AdMAnager::HandleRewardBasedVideoLeftApplication(const void*, const ads::EventArgs&) {
  engine::Log::Info("HandleRewardBasedVideoLeftApplication event received");
}
