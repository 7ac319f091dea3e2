#pragma once
#include <atomic>
#include <memory>

#include "ads/package/HouseAdsSettings.h"
#include "ads/package/InterstitialAd.h"

namespace ads {

class AdThread;

// The house interstitial: a full-screen card ("AdInterstitial") with a close button. A loaded ad
// is shown once; the card it shows lives until it is closed.
class HouseInterstitial : public InterstitialAd {
 public:
  HouseInterstitial(const HouseAdsSettings& settings, AdThread& thread)
      : m_settings(settings), m_thread(thread) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return *m_loaded; }
  void Show() override;

 private:
  const HouseAdsSettings& m_settings;
  AdThread& m_thread;
  std::shared_ptr<std::atomic<bool>> m_loaded = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace ads
