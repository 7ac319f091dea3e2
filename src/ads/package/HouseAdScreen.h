#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "ads/package/BannerState.h"
#include "ads/package/BannerView.h"
#include "ads/package/HouseAdTexts.h"
#include "engine/Component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace ads {

// A full-screen house ad on the top layer: the close button or the back key closes it, and a
// countdown, when it has one, runs out into `ranOut` and closes it too.
class HouseAdScreen final : public engine::Component {
 public:
  std::function<void()> ranOut;
  std::function<void()> closedEarly;
  float countdown = 0;  // seconds left; 0 for none
  engine::Text* counter = nullptr;

  void Close();
  // Shows the whole seconds left in `counter`.
  void ShowCounter();

 protected:
  void Update(float dtSec) override;
  bool OnBack() override;
  // Every other key too: what is typed while the ad covers the screen reaches nothing beneath.
  bool OnKey(const engine::KeyEvent&) override { return true; }

 private:
  bool m_closed = false;
};

// The screens and the strip, built at the scene's root and kept across scenes.
HouseAdScreen& BuildInterstitialScreen(const HouseAdTexts& texts);
HouseAdScreen& BuildVideoScreen(float seconds, const HouseAdTexts& texts);
// The strip lies inside the screen with its rounded corners and its shadow, this far above the
// bottom edge.
inline constexpr float kBannerMargin = 28;
engine::Object& BuildBannerStrip(AdSize size, std::shared_ptr<const BannerState> state,
                                 const HouseAdTexts& texts);

}  // namespace ads
