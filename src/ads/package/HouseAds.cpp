/*
 * Creates each ad on the package's shared settings and scheduler, which the ads hold by reference,
 * so the package has to outlive them.
 */
#include "ads/package/HouseAds.h"

#include "ads/package/HouseBanner.h"
#include "ads/package/HouseInterstitial.h"

namespace ads {

// The video gets the member and not the parameter, because it keeps a reference to it.
HouseAds::HouseAds(HouseAdsSettings settings)
    : m_settings(settings),
      m_scheduler(settings.ownThread, settings.virtualTime),
      m_video(m_settings, m_scheduler) {}

// The scheduler stops before the video whose events it raises goes.
HouseAds::~HouseAds() {
  m_scheduler.Stop();
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(const std::string&, AdSize size, AdPosition) {
  return std::make_unique<HouseBanner>(m_settings, m_scheduler, size);
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string&) {
  return std::make_unique<HouseInterstitial>(m_settings, m_scheduler);
}

}  // namespace ads
