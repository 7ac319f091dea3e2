#pragma once
#include <memory>
#include <string>

#include "ads/package/BannerView.h"
#include "ads/package/InterstitialAd.h"
#include "ads/package/RewardBasedVideoAd.h"

namespace ads {

// An advertising package: banners and interstitials made per ad unit, and one rewarded video.
// The game uses the package made current at start-up; with none, it shows no ads.
class AdPackage {
 public:
  virtual ~AdPackage() = default;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual RewardBasedVideoAd& RewardedVideo() = 0;

  static AdPackage* Current() { return s_current; }
  static void SetCurrent(AdPackage* package) { s_current = package; }

 private:
  static inline AdPackage* s_current = nullptr;
};

}  // namespace ads
