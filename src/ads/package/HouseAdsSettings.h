#pragma once
#include <functional>
#include <string>

namespace ads {

// How the house-ads package behaves; tests set delays, amounts and failures.
struct HouseAdsSettings {
  enum class Load { Succeeds, Fails, NeverEnds };
  double loadSeconds = 2;    // from a load to its outcome, for every kind of ad
  double videoSeconds = 5;   // the rewarded video's countdown
  double rewardAmount = 10;  // the amount the rewarded event reports
  Load banner = Load::Succeeds;
  Load interstitial = Load::Succeeds;
  Load video = Load::Succeeds;
  // The package's clock is the one the frame loop settles it to (see AdScheduler), not the steady
  // clock: a headless run then replays exactly.
  bool virtualTime = false;
  // Loads and events on a thread of the package's own; without one (where the game has no
  // threads) they run on the frame loop, at its drain point (see AdScheduler).
  bool ownThread = true;
  // The device's language, as it names it (see HouseAdTextsFor), asked on the main thread each
  // time an ad is shown, as a package reads the device's locale; English when there is none.
  std::function<std::string()> language;
  std::string Language() const { return language ? language() : "en"; }
};

}  // namespace ads
