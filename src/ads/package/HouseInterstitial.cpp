/*
 * Loads by setting a shared flag after a delay, and shows a card by using that flag up.
 */
#include "ads/package/HouseInterstitial.h"

#include "ads/package/AdScheduler.h"
#include "ads/package/HouseAdScreen.h"

namespace ads {

void HouseInterstitial::LoadAd(const AdRequest&) {
  if (m_settings.interstitial != HouseAdsSettings::Load::Succeeds) return;
  m_scheduler.After(m_settings.loadSeconds, [loaded = m_loaded] { *loaded = true; });
}

void HouseInterstitial::Show() {
  // Clears the flag as it tests it, so a second Show needs another load.
  if (!m_loaded->exchange(false)) return;
  BuildInterstitialScreen(HouseAdTextsFor(m_settings.Language()));
}

}  // namespace ads
