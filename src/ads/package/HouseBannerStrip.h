#pragma once
#include <memory>

#include "ads/package/BannerState.h"
#include "engine/Component.h"

namespace ads {

// Shows its object, the banner strip, while its banner is shown and its content has loaded;
// destroys it once the banner view is released.
class HouseBannerStrip final : public engine::Component {
 public:
  explicit HouseBannerStrip(std::shared_ptr<const BannerState> state) : m_state(std::move(state)) {}

 protected:
  void Update(float dtSec) override;

 private:
  std::shared_ptr<const BannerState> m_state;
};

}  // namespace ads
