#pragma once
#include "ads/package/AdRequest.h"

namespace ads {

// The standard banner of 320 x 50 units.
struct AdSize {
  int width = 320;
  int height = 50;
};
enum class AdPosition { Bottom };

// A banner strip. Show makes it visible once its content has loaded; Hide takes it away.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace ads
