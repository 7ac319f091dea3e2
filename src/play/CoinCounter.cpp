#include "play/CoinCounter.h"

#include <algorithm>
#include <cmath>

#include "base/TextOps.h"
#include "engine/AnimationPlayer.h"
#include "engine/Clip.h"
#include "engine/DrawContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

namespace {

// The balance a coin label shows; none when it shows no whole number.
std::optional<int64_t> Parse(const std::u16string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  const bool negative = text.front() == u'-';
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + (text[i] - u'0');
  }
  return negative ? -value : value;
}

engine::Vec2 Bezier(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float t) {
  const float u = 1 - t;
  return {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}

}  // namespace

void CoinCounter::Start() {
  if (total) total->color.a = 0;  // the figure stands in its place
  Show();
}

engine::Vec2 CoinCounter::Landing() const {
  const engine::Object* at = target ? target : (total ? &total->GetObject() : nullptr);
  if (!at) return {};
  const engine::Vec3 p = at->WorldPosition();
  return {p.x, p.y};
}

void CoinCounter::Fly(engine::Vec2 from, int64_t amount) {
  if (!m_shown) Show();
  const int count = static_cast<int>(std::clamp<int64_t>(amount, 1, kMostCoins));
  const engine::Vec2 to = Landing();
  const double now = engine::Engine::Get().Time();
  // Later coins start a little later and swing wider, to either side in turn, so that they
  // come in as a stream rather than as one.
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::max(1.0f, std::hypot(dx, dy));
  const engine::Vec2 across{-dy / length, dx / length};
  for (int k = 0; k < count; ++k) {
    const float side = (k % 2 == 0 ? 1.0f : -1.0f) * (80.0f + 35.0f * static_cast<float>(k));
    const engine::Vec2 bend{from.x + dx * 0.35f + across.x * side,
                            from.y + dy * 0.35f + across.y * side};
    m_coins.push_back({from, bend, to, now + kSpacingSeconds * k});
  }
}

void CoinCounter::Show() {
  if (!total || !figure) return;
  m_shown = Parse(total->text);
  figure->text = m_shown ? DecimalText(*m_shown) : total->text;
}

void CoinCounter::Update(float) {
  if (!total || !figure) return;
  const std::optional<int64_t> balance = Parse(total->text);
  const double now = engine::Engine::Get().Time();
  const size_t landed =
      static_cast<size_t>(std::count_if(m_coins.begin(), m_coins.end(), [&](const Coin& c) {
        return now - c.start >= kFlightSeconds;
      }));
  std::erase_if(m_coins, [&](const Coin& c) { return now - c.start >= kFlightSeconds; });
  if (!balance || !m_shown || *balance < *m_shown || m_coins.empty()) {
    // A fall, a figure that is no number, or no coin left in the air: the balance as it is.
    if (!balance || !m_shown || *balance != *m_shown) Show();
  } else if (landed > 0) {
    // Each coin that lands brings its share of what is still to come.
    const int64_t rest = *balance - *m_shown;
    const auto left = static_cast<int64_t>(m_coins.size() + landed);
    m_shown = *m_shown + (rest * static_cast<int64_t>(landed) + left - 1) / left;
    figure->text = DecimalText(*m_shown);
  }
  if (landed > 0 && pop) pop->Play(kLandClip);
}

void CoinCounter::Draw(engine::DrawContext& context) const {
  if (coin.Empty() || m_coins.empty()) return;
  const double now = engine::Engine::Get().Time();
  constexpr float kSize = 72;
  for (const Coin& c : m_coins) {
    const float t = static_cast<float>((now - c.start) / kFlightSeconds);
    if (t < 0) continue;
    const engine::Vec2 p =
        Bezier(c.from, c.bend, c.to, engine::ApplyEase(engine::Ease::InOutQuad, t));
    // It pops up where it was won and shrinks a little into the counter.
    const float size =
        kSize * (t < 0.15f ? 0.5f + t / 0.15f * 0.6f : 1.1f - 0.3f * (t - 0.15f) / 0.85f);
    engine::DrawCommand command;
    command.kind = engine::DrawCommand::Kind::Sprite;
    command.file = coin.file;
    command.rect = {p.x - size / 2, p.y - size / 2, size, size};
    command.color = {1, 1, 1, context.Alpha()};
    command.shadow = true;
    context.Add(std::move(command));
  }
}
