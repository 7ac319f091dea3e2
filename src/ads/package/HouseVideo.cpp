/*
 * Runs the rewarded video as a state machine: Empty, Loading, Loaded, Showing and back to Empty,
 * which is where a failed load returns too. Each change is made under the mutex, while events are
 * raised from scheduler tasks after it is released, so a handler may call IsLoaded or LoadAd
 * without a deadlock.
 */
#include "ads/package/HouseVideo.h"

#include "ads/package/AdScheduler.h"
#include "ads/package/HouseAdScreen.h"

namespace ads {

void HouseVideo::LoadAd(const AdRequest&, const std::string&) {
  {
    const std::lock_guard lock(m_mutex);
    if (m_state != State::Empty) return;
    m_state = State::Loading;
  }
  switch (m_settings.video) {
    case HouseAdsSettings::Load::Succeeds:
      m_scheduler.After(m_settings.loadSeconds, [this] {
        {
          const std::lock_guard lock(m_mutex);
          m_state = State::Loaded;
        }
        OnAdLoaded.Raise(this, {});
      });
      break;
    case HouseAdsSettings::Load::Fails:
      m_scheduler.After(m_settings.loadSeconds, [this] {
        {
          const std::lock_guard lock(m_mutex);
          m_state = State::Empty;
        }
        OnAdFailedToLoad.Raise(this, {"No fill"});
      });
      break;
    case HouseAdsSettings::Load::NeverEnds:
      // The state stays Loading, so every later LoadAd returns at once.
      break;
  }
}

bool HouseVideo::IsLoaded() const {
  const std::lock_guard lock(m_mutex);
  return m_state == State::Loaded;
}

void HouseVideo::Show() {
  {
    const std::lock_guard lock(m_mutex);
    if (m_state != State::Loaded) return;
    m_state = State::Showing;
  }
  HouseAdScreen& screen = BuildVideoScreen(static_cast<float>(m_settings.videoSeconds),
                                           HouseAdTextsFor(m_settings.Language()));
  screen.ranOut = [this] { Watched(); };
  screen.closedEarly = [this] { ClosedEarly(); };
  // Queued before the screen can end, so opening and started come ahead of rewarded and closed.
  m_scheduler.After(0, [this] {
    OnAdOpening.Raise(this, {});
    OnAdStarted.Raise(this, {});
  });
}

void HouseVideo::Watched() {
  {
    const std::lock_guard lock(m_mutex);
    m_state = State::Empty;
  }
  // The state is already Empty here, so a handler can ask for the next video at once. One task
  // raises both events, which keeps the reward ahead of the close.
  m_scheduler.After(0, [this] {
    OnAdRewarded.Raise(this, {"coins", m_settings.rewardAmount});
    OnAdClosed.Raise(this, {});
  });
}

void HouseVideo::ClosedEarly() {
  {
    const std::lock_guard lock(m_mutex);
    m_state = State::Empty;
  }
  m_scheduler.After(0, [this] { OnAdClosed.Raise(this, {}); });
}

}  // namespace ads
