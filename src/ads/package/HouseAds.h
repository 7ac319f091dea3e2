#pragma once
#include <memory>

#include "ads/package/AdPackage.h"
#include "ads/package/AdThread.h"
#include "ads/package/HouseAdsSettings.h"
#include "ads/package/HouseVideo.h"

namespace ads {

// Our own advertising package, which needs no network: it advertises the game itself. Loads
// complete after a fixed delay on the package's thread, which also raises every event; what it
// shows is built on the main thread as objects kept across scenes.
class HouseAds : public AdPackage {
 public:
  explicit HouseAds(HouseAdsSettings settings = {});
  ~HouseAds() override;

  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardedVideo() override { return m_video; }

  // With virtual time: the frame loop's drain point, which waits for what is due by `now`.
  void Settle(double now) { m_thread.Settle(now); }
  const HouseAdsSettings& Settings() const { return m_settings; }

 private:
  HouseAdsSettings m_settings;
  AdThread m_thread;
  HouseVideo m_video;
};

}  // namespace ads
