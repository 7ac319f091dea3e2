#pragma once
#include <mutex>

#include "ads/package/HouseAdsSettings.h"
#include "ads/package/RewardBasedVideoAd.h"

namespace ads {

class AdScheduler;

// The house rewarded video: a full-screen countdown ("AdVideo") that pays when it runs out.
class HouseVideo : public RewardBasedVideoAd {
 public:
  HouseVideo(const HouseAdsSettings& settings, AdScheduler& scheduler)
      : m_settings(settings), m_scheduler(scheduler) {}

  // A load while one is under way or a video is ready changes nothing.
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override;
  // Main thread: shows the countdown of a ready video.
  void Show() override;

 private:
  enum class State { Empty, Loading, Loaded, Showing };
  void Watched();
  void ClosedEarly();

  const HouseAdsSettings& m_settings;
  AdScheduler& m_scheduler;
  mutable std::mutex m_mutex;
  State m_state = State::Empty;  // guarded by m_mutex
};

}  // namespace ads
