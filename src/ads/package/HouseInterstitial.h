#pragma once
#include <atomic>
#include <memory>

#include "ads/package/HouseAdsSettings.h"
#include "ads/package/InterstitialAd.h"

namespace ads {

class AdScheduler;

// The house interstitial: a full-screen card ("AdInterstitial") with a close button. A loaded ad
// is shown once; the card it shows lives until it is closed.
class HouseInterstitial : public InterstitialAd {
 public:
  HouseInterstitial(const HouseAdsSettings& settings, AdScheduler& scheduler)
      : m_settings(settings), m_scheduler(scheduler) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return *m_loaded; }
  void Show() override;

 private:
  const HouseAdsSettings& m_settings;
  AdScheduler& m_scheduler;
  std::shared_ptr<std::atomic<bool>> m_loaded = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace ads
