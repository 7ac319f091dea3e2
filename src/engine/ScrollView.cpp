/*
 * Turns upright drags and wheel turns into a scroll offset and places the content from it. OnDrag
 * moves the offset at once and adds the distance to m_travel; Update turns that sum into a speed
 * on each frame of the drag, then lets the speed carry the offset on after release. Update changes
 * only the offset, so the content follows a glide when Layout calls Place.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Object.h"

namespace engine {
namespace {

constexpr float kGlideSeconds = 0.25f;  // the time constant of the glide's slowing down
constexpr float kRestSpeed = 50;        // slower than this, per second, the glide stops

}  // namespace

void ScrollView::Awake() {
  GetObject().clipsChildren = true;
}

float ScrollView::Scale() const {
  const float scale = GetObject().WorldScale().y;
  // BringIntoView and OnDrag divide by this, so a view scaled to nothing counts as unscaled.
  return scale != 0 ? scale : 1;
}

float ScrollView::MaxScroll() const {
  if (!content) return 0;
  return std::max(0.0f, content->size.y * content->localScale.y - GetObject().size.y);
}

void ScrollView::Place() {
  if (!content) return;
  m_scroll = std::clamp(m_scroll, 0.0f, MaxScroll());  // the content may have shrunk
  const float height = content->size.y * content->localScale.y;
  // Positions run between centres: content 1000 tall in a view 400 tall at scroll 0 gets y = 300,
  // which puts both tops at -200.
  PlaceChild(*content, {content->localPosition.x, (height - GetObject().size.y) / 2 - m_scroll});
}

void ScrollView::SetScroll(float scroll) {
  m_scroll = std::clamp(scroll, 0.0f, MaxScroll());
  m_velocity = 0;
  Place();
}

void ScrollView::BringIntoView(const Object& child) {
  const Rect view = GetObject().WorldRect();
  const Rect rect = child.WorldRect();
  const float top = (rect.y - view.y) / Scale();
  const float bottom = (rect.y + rect.h - view.y) / Scale();
  const float height = GetObject().size.y;
  if (top < 0)
    SetScroll(m_scroll + top);
  else if (bottom > height)
    SetScroll(m_scroll + std::min(bottom - height, top));
}

void ScrollView::Update(float dtSec) {
  if (Dragging()) {
    // Smoothing evens out jerky frames: 10 units in 0.02 s is 500 per second, and from rest gives
    // 300.
    if (dtSec > 0) m_velocity = 0.4f * m_velocity + 0.6f * m_travel / dtSec;
    if (std::abs(m_velocity) < kRestSpeed) m_velocity = 0;  // held still: no glide on release
    m_travel = 0;
  } else if (m_velocity != 0) {
    const float before = m_scroll;
    m_scroll = std::clamp(m_scroll + m_velocity * dtSec, 0.0f, MaxScroll());
    // Exponential decay slows the glide alike at any frame rate.
    m_velocity *= std::exp(-dtSec / kGlideSeconds);
    if (m_scroll == before || std::abs(m_velocity) < kRestSpeed) m_velocity = 0;
  }
}

bool ScrollView::OnDrag(const DragEvent& event) {
  if (event.phase == DragEvent::Phase::Begin) {
    // Only an upright drag, one at a time, of content that can move.
    if (Dragging() || MaxScroll() <= 0 || std::abs(event.delta.y) < std::abs(event.delta.x))
      return false;
    m_pointer = event.pointer;
    m_velocity = 0;
    m_travel = 0;
  } else if (event.pointer != m_pointer) {
    return false;
  }
  const float travel = -event.delta.y / Scale();
  const float before = m_scroll;
  m_scroll = std::clamp(m_scroll + travel, 0.0f, MaxScroll());
  // Counts only distance really scrolled, so pulling against an end builds up no speed.
  m_travel += m_scroll - before;
  if (event.phase == DragEvent::Phase::End) m_pointer = -1;
  Place();
  return true;
}

bool ScrollView::OnWheel(float notches) {
  if (MaxScroll() <= 0) return false;
  SetScroll(m_scroll - notches * wheelStep);
  return true;
}

std::string ScrollView::DumpText() const {
  return "[scroll " + std::to_string(std::lround(m_scroll)) + " of " +
         std::to_string(std::lround(MaxScroll())) + "]";
}

}  // namespace engine
