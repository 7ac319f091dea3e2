#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {
class AnimationPlayer;
class Object;
class Text;
}  // namespace engine

// The balance as the player sees it. The coin label holds the balance at once (what reads the
// screen reads it there) and is not drawn; a figure drawn in its place follows it. Coins that are
// won fly from where they were won to the counter, and the figure counts up as they land; coins
// spent leave the figure at once. It draws the flying coins itself, over what lies before it.
class CoinCounter final : public engine::Component {
 public:
  static constexpr int kMostCoins = 8;  // that fly for one win
  static constexpr float kFlightSeconds = 0.6f;
  static constexpr float kSpacingSeconds = 0.07f;
  static constexpr const char* kLandClip = "Coins_land";

  engine::Text* total = nullptr;           // the coin label, coinsText
  engine::Text* figure = nullptr;          // drawn in its place
  engine::Object* target = nullptr;        // where the coins land: the counter's coin
  engine::AnimationPlayer* pop = nullptr;  // plays kLandClip as a coin lands
  engine::Sprite coin;

  // Sends coins for a win of `amount` from a canvas point; call it as the balance rises.
  void Fly(engine::Vec2 from, int64_t amount);
  // The figure the player sees.
  std::optional<int64_t> Shown() const { return m_shown; }
  // Coins still in the air.
  size_t Flying() const { return m_coins.size(); }

 protected:
  void Start() override;
  void Update(float dtSec) override;
  void Draw(engine::DrawContext& context) const override;

 private:
  struct Coin {
    engine::Vec2 from, bend, to;
    double start;
  };
  void Show();
  engine::Vec2 Landing() const;

  std::vector<Coin> m_coins;
  std::optional<int64_t> m_shown;
};
