/*
 * Runs a short particle burst of paper strips and stars. Burst fills m_pieces anew around the
 * object's world position, Update moves the pieces and drops those past their life, and Draw turns
 * the rest into sprite or box commands. Before the first Burst the list is empty, so the other two
 * do nothing. The colors are read when Burst runs, the star sprite at each draw.
 */
#include "dialogs/Celebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/DrawContext.h"
#include "engine/Object.h"

namespace {

constexpr float kGravity = 2600;  // canvas pixels a second, a second
constexpr float kDrag = 2.2f;     // of the speed, a second

}  // namespace

void Celebration::Burst() {
  m_pieces.clear();
  auto uniform = [this](float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(m_random);
  };
  const engine::Vec3 centre = GetObject().WorldPosition();
  for (int i = 0; i < kConfetti + kStars; ++i) {
    Piece p;
    // Indices 0 to 69 are paper and 70 to 81 stars, so stars join the frame after the paper;
    // erasing keeps that order.
    p.star = i >= kConfetti;
    // Upward and outward, a fan a little wider than a right angle.
    const float angle = uniform(-1.15f, 1.15f) - std::numbers::pi_v<float> / 2;
    const float speed = uniform(1200, 2800) * (p.star ? 0.8f : 1.0f);
    p.at = {centre.x + uniform(-60, 60), centre.y + uniform(-30, 30)};
    p.speed = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = uniform(0.75f, kSeconds);
    p.size = p.star ? uniform(44, 70) : uniform(16, 26);
    p.spin = uniform(6, 14);
    p.phase = uniform(0, 6.3f);
    // The colours repeat in turn: with three of them, piece 4 takes index 1. An empty list gives
    // white, which also avoids a remainder by zero.
    p.color =
        colors.empty() ? engine::Color{1, 1, 1, 1} : colors[static_cast<size_t>(i) % colors.size()];
    m_pieces.push_back(p);
  }
}

void Celebration::Update(float dtSec) {
  // Exponential decay makes the drag independent of the frame rate: two half steps multiply to the
  // same factor as one whole step.
  const float keep = std::exp(-kDrag * dtSec);
  for (Piece& p : m_pieces) {
    p.age += dtSec;
    p.speed = {p.speed.x * keep, p.speed.y * keep + kGravity * dtSec * (p.star ? 0.6f : 0.45f)};
    p.at = {p.at.x + p.speed.x * dtSec, p.at.y + p.speed.y * dtSec};
  }
  std::erase_if(m_pieces, [](const Piece& p) { return p.age >= p.life; });
}

void Celebration::Draw(engine::DrawContext& context) const {
  for (const Piece& p : m_pieces) {
    // Each fades over the last third of its life.
    const float fade = std::clamp((p.life - p.age) / (p.life / 3), 0.0f, 1.0f);
    engine::DrawCommand c;
    // A star without a sprite is drawn as a paper box in its own colour.
    if (p.star && !star.Empty()) {
      c.kind = engine::DrawCommand::Kind::Sprite;
      c.file = star.file;
      // A star grows from 40% to its full size in its first 0.15 s; at 0.075 s it stands at 70%.
      const float grow = std::min(1.0f, p.age / 0.15f);
      const float s = p.size * (0.4f + 0.6f * grow);
      c.rect = {p.at.x - s / 2, p.at.y - s / 2, s, s};
      c.color = {1, 1, 1, fade * context.Alpha()};
    } else {
      // A paper strip that turns as it falls: its width swings while its height stays.
      const float turn = std::abs(std::cos(p.phase + p.spin * p.age));
      const float w = p.size * (0.15f + 0.85f * turn), h = p.size * 1.5f;
      c.kind = engine::DrawCommand::Kind::Box;
      c.rect = {p.at.x - w / 2, p.at.y - h / 2, w, h};
      c.radius = 3;
      c.color = p.color;
      c.color.a *= fade * context.Alpha();
    }
    context.Add(std::move(c));
  }
}
