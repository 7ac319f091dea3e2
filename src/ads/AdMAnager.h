#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/package/AdPackage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class RewardedCoins;
namespace engine {
class Object;
}

// The play screen's advertising: a banner while a level is played, an interstitial after the 9th
// and the 19th solved word, and a rewarded video that pays 15 coins. The package raises the
// video's events on its own thread; their effects are carried to the frame loop through
// Engine::Post and reach the controller through a weak handle, so a late reward is still paid.
class AdMAnager final : public engine::Component {
 public:
  // The shared controller, none once its screen has closed, and the last banner view, which
  // stays reachable after its controller is gone so that HideBanner always hides it.
  struct Shared {
    AdMAnager* controller = nullptr;
    std::shared_ptr<ads::BannerView> bannerView;
    void HideBanner() const;
  };
  static Shared instance;

  RewardedCoins* mainlogic = nullptr;  // the play screen it is paired with
  std::shared_ptr<ads::BannerView> bannerView;
  std::string bannerID;
  std::unique_ptr<ads::InterstitialAd> interstitialAd;
  std::string interstinalID;
  ads::RewardBasedVideoAd* videoAd = nullptr;
  std::string videoAdID;
  std::vector<engine::Object*> VIDEOButtons;  // element 0: the watch-video button

  AdMAnager();

  void RequestBanner();
  void HideBanner();
  void RequestInterstinal();
  void ShowFullScreen();
  void RequestVideoAD();
  void ShowVideoAD();
  // Pays 15 coins to the save file and shows the balance on the play screen that is open.
  void GetCoins();
  engine::Routine TimeVideoAD();

  void HandleRewardBasedVideoLoaded(const void* sender, const ads::EventArgs& args);
  void HandleRewardBasedVideoFailedToLoad(const void* sender,
                                          const ads::AdFailedToLoadEventArgs& args);
  void HandleRewardBasedVideoOpened(const void* sender, const ads::EventArgs& args);
  void HandleRewardBasedVideoStarted(const void* sender, const ads::EventArgs& args);
  void HandleRewardBasedVideoRewarded(const void* sender, const ads::Reward& args);
  void HandleRewardBasedVideoClosed(const void* sender, const ads::EventArgs& args);
  void HandleRewardBasedVideoLeftApplication(const void* sender, const ads::EventArgs& args);

  // Whether this controller gave way to one that was there before it.
  bool Removed() const { return m_removed; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Runs work on the frame loop with this controller, or with none once it is gone.
  void OnFrameLoop(std::function<void(AdMAnager*)> work);
  static void PayReward(AdMAnager* controller);

  bool m_removed = false;
  engine::Handle m_self;  // set before the handlers are subscribed, read by them
  struct Subscriptions {
    uint64_t loaded = 0, failed = 0, opening = 0, started = 0, rewarded = 0, closed = 0, left = 0;
  } m_subscribed;
};
