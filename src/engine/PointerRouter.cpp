#include "engine/PointerRouter.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

bool IsWithin(const Object* object, const Object& ancestor) {
  for (const Object* o = object; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

bool Reachable(const Component& c) {
  const Object& o = c.GetObject();
  return c.Started() && o.ActiveInHierarchy() && !o.DestroyPending();
}

}  // namespace

Object* PointerRouter::ButtonOf(Object* top) {
  for (Object* o = top; o; o = o->Parent())
    if (Button* button = o->Get<Button>()) return button->interactable ? o : nullptr;
  return nullptr;
}

void PointerRouter::Handle(const InputEvents::Pointer& pointer) {
  using Phase = InputEvents::Pointer::Phase;
  if (pointer.phase == Phase::Down) {
    Object* top = m_topAt(pointer.x, pointer.y);
    m_presses[pointer.id] = {top,       ButtonOf(top), nullptr,   false,
                             pointer.x, pointer.y,     pointer.x, pointer.y};
    return;
  }
  auto it = m_presses.find(pointer.id);
  if (it == m_presses.end()) return;  // a pointer that went down elsewhere, or was forgotten
  Press& press = it->second;
  const Vec2 delta{pointer.x - press.x, pointer.y - press.y};
  press.x = pointer.x;
  press.y = pointer.y;
  const DragEvent::Phase phase =
      pointer.phase == Phase::Move ? DragEvent::Phase::Move : DragEvent::Phase::End;
  if (!press.dragged && pointer.phase == Phase::Move)
    OfferDrag(pointer.id, press);
  else if (press.dragger)
    press.dragger->OnDrag({phase, pointer.id, {pointer.x, pointer.y}, delta});
  if (pointer.phase != Phase::Up) return;
  const Press done = press;
  m_presses.erase(it);
  if (done.dragged || !done.button || done.button->DestroyPending()) return;
  if (ButtonOf(m_topAt(pointer.x, pointer.y)) == done.button)
    if (Button* button = done.button->Get<Button>()) button->Tap();
}

void PointerRouter::OfferDrag(int id, Press& press) {
  const float dx = press.x - press.startX, dy = press.y - press.startY;
  if (std::hypot(dx, dy) <= kTapDistance) return;
  const DragEvent begin{DragEvent::Phase::Begin, id, {press.x, press.y}, {dx, dy}};
  for (Object* o = press.start; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (!Reachable(*component) || !component->OnDrag(begin)) continue;
      press.dragged = true;
      press.dragger = component.get();
      return;
    }
  }
}

void PointerRouter::Handle(const InputEvents::Wheel& wheel) {
  for (Object* o = m_topAt(wheel.x, wheel.y); o; o = o->Parent())
    for (const auto& component : o->Components())
      if (Reachable(*component) && component->OnWheel(wheel.notches)) return;
}

void PointerRouter::Forget(const Object& subtree) {
  for (auto& [id, press] : m_presses) {
    if (IsWithin(press.start, subtree)) press.start = nullptr;
    if (IsWithin(press.button, subtree)) press.button = nullptr;
    if (press.dragger && IsWithin(&press.dragger->GetObject(), subtree)) press.dragger = nullptr;
  }
}

}  // namespace engine
