/*
 * Each frame, turns the banner's shared flags into the strip's visibility or its end.
 */
#include "ads/package/HouseBannerStrip.h"

#include "engine/Object.h"

namespace ads {

void HouseBannerStrip::Update(float) {
  if (m_state->released) {
    GetObject().Destroy();
    return;
  }
  GetObject().alpha = m_state->loaded && m_state->shown ? 1.0f : 0.0f;
}

}  // namespace ads
