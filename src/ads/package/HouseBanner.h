#pragma once
#include <memory>

#include "ads/package/BannerState.h"
#include "ads/package/BannerView.h"
#include "ads/package/HouseAdsSettings.h"

namespace ads {

class AdScheduler;

// The house banner: a strip of the game's own ("AdBanner") at the bottom of the screen, drawn
// over any scene while shown and loaded. Main thread only; the strip goes after this object.
class HouseBanner : public BannerView {
 public:
  HouseBanner(const HouseAdsSettings& settings, AdScheduler& scheduler, AdSize size);
  ~HouseBanner() override;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;

 private:
  const HouseAdsSettings& m_settings;
  AdScheduler& m_scheduler;
  AdSize m_size;
  std::shared_ptr<BannerState> m_state = std::make_shared<BannerState>();
  bool m_built = false;
};

}  // namespace ads
