#pragma once
#include <string>

#include "ads/package/AdEvent.h"
#include "ads/package/AdRequest.h"

namespace ads {

struct EventArgs {};
struct AdFailedToLoadEventArgs {
  std::string Message;
};
struct Reward {
  std::string Type;
  double Amount = 0;
};

// The package's one rewarded video for the whole process. Its events come on the package's own
// thread: loaded or failed to load after a load; opening and started on show; rewarded and then
// closed once the video has been watched; closed alone when it is closed early.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  AdEvent<EventArgs> OnAdLoaded;
  AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
  AdEvent<EventArgs> OnAdOpening;
  AdEvent<EventArgs> OnAdStarted;
  AdEvent<Reward> OnAdRewarded;
  AdEvent<EventArgs> OnAdClosed;
  AdEvent<EventArgs> OnAdLeavingApplication;
};

}  // namespace ads
