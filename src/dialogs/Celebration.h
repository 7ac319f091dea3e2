#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

// A burst of confetti and stars that rises from the middle of its object, falls and fades, over
// whatever lies before it. It takes no presses, and its draws are its own, not the game's.
class Celebration final : public engine::Component {
 public:
  static constexpr float kSeconds = 1.1f;  // the longest a piece lives
  static constexpr int kConfetti = 70;
  static constexpr int kStars = 12;

  engine::Sprite star;
  std::vector<engine::Color> colors;

  void Burst();
  size_t Pieces() const { return m_pieces.size(); }

 protected:
  void Update(float dtSec) override;
  void Draw(engine::DrawContext& context) const override;

 private:
  struct Piece {
    engine::Vec2 at, speed;
    float age = 0, life = 0, size = 0, spin = 0, phase = 0;
    engine::Color color;
    bool star = false;
  };
  std::vector<Piece> m_pieces;
  std::minstd_rand m_random{20240101};
};
