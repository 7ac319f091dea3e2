#pragma once
#include <memory>

#include "ads/package/AdPackage.h"
#include "ads/package/AdScheduler.h"
#include "ads/package/HouseAdsSettings.h"
#include "ads/package/HouseVideo.h"

namespace ads {

// Our own advertising package, which needs no network: it advertises the game itself. Loads
// complete after a fixed delay on the package's thread (or, without one, on the frame loop),
// which also raises every event; what it shows is built on the main thread as objects kept
// across scenes.
class HouseAds : public AdPackage {
 public:
  explicit HouseAds(HouseAdsSettings settings = {});
  ~HouseAds() override;

  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardedVideo() override { return m_video; }

  // The frame loop's drain point: runs or waits for what is due by `now` (see AdScheduler).
  void Settle(double now) { m_scheduler.Settle(now); }
  const HouseAdsSettings& Settings() const { return m_settings; }

 private:
  HouseAdsSettings m_settings;
  AdScheduler m_scheduler;
  HouseVideo m_video;
};

}  // namespace ads
