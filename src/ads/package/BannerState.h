#pragma once
#include <atomic>

namespace ads {

// What a house banner and its strip share: the strip shows while the banner is shown and its
// content has loaded, and goes once the banner view is released.
struct BannerState {
  std::atomic<bool> loaded = false;
  std::atomic<bool> shown = false;
  std::atomic<bool> released = false;
};

}  // namespace ads
