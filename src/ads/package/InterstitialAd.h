#pragma once
#include "ads/package/AdRequest.h"

namespace ads {

// A full-screen ad shown between moments of play. A shown ad stays on screen until the player
// closes it, whatever becomes of this object.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

}  // namespace ads
