/*
 * Turns a load into a delayed flag and Show into a strip on screen, which meet only in the shared
 * BannerState.
 */
#include "ads/package/HouseBanner.h"

#include <utility>

#include "ads/package/AdScheduler.h"
#include "ads/package/HouseAdScreen.h"

namespace ads {

HouseBanner::HouseBanner(const HouseAdsSettings& settings, AdScheduler& scheduler, AdSize size)
    : m_settings(settings), m_scheduler(scheduler), m_size(size) {}

HouseBanner::~HouseBanner() {
  m_state->released = true;
}

void HouseBanner::LoadAd(const AdRequest&) {
  if (m_settings.banner != HouseAdsSettings::Load::Succeeds) return;
  // Captures the state and not this, so the task may run after the banner is gone.
  m_scheduler.After(m_settings.loadSeconds, [state = m_state] { state->loaded = true; });
}

void HouseBanner::Show() {
  m_state->shown = true;
  // Built on the first Show only; later calls just flip the flag.
  if (!std::exchange(m_built, true))
    BuildBannerStrip(m_size, m_state, HouseAdTextsFor(m_settings.Language()));
}

void HouseBanner::Hide() {
  m_state->shown = false;
}

}  // namespace ads
