/*
 * Turns pointer and wheel events into taps, hold counts and drags, with one press record for each
 * pointer id. A down event records the object and button beneath it. Later moves offer the press
 * as a drag until a component takes it, and from then on feed that component. A release ends the
 * record and may tap the button. Objects are looked up through their handles at each use, since
 * handlers can destroy them between events.
 */
#include "engine/PointerRouter.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

bool Reachable(const Component& c) {
  const Object& o = c.GetObject();
  return c.Started() && o.ActiveInHierarchy() && !o.DestroyPending();
}

}  // namespace

Object* PointerRouter::ButtonOf(Object* top) {
  // The nearest button decides: a disabled one yields none, even if an enabled button lies further
  // up.
  for (Object* o = top; o; o = o->Parent())
    if (Button* button = o->Get<Button>()) return button->interactable ? o : nullptr;
  return nullptr;
}

void PointerRouter::Handle(const InputEvents::Pointer& pointer) {
  using Phase = InputEvents::Pointer::Phase;
  if (pointer.phase == Phase::Down) {
    Object* top = m_topAt(pointer.x, pointer.y);
    // A second down without an up replaces the old press, so its hold is given back first or the
    // button would stay counted as held.
    if (auto old = m_presses.find(pointer.id); old != m_presses.end()) Hold(old->second, false);
    Press& press = m_presses[pointer.id] = {};
    if (top) press.start = top->GetHandle();
    if (Object* button = ButtonOf(top)) press.button = button->GetHandle();
    press.startX = press.x = pointer.x;
    press.startY = press.y = pointer.y;
    Hold(press, true);
    return;
  }
  auto it = m_presses.find(pointer.id);
  if (it == m_presses.end()) return;  // a pointer that went down before the game saw it
  Press& press = it->second;
  const Vec2 delta{pointer.x - press.x, pointer.y - press.y};
  press.x = pointer.x;
  press.y = pointer.y;
  const DragEvent::Phase phase =
      pointer.phase == Phase::Move ? DragEvent::Phase::Move : DragEvent::Phase::End;
  if (!press.dragged && pointer.phase == Phase::Move)
    OfferDrag(pointer.id, press);
  else if (press.draggerObject)
    press.dragger->OnDrag({phase, pointer.id, {pointer.x, pointer.y}, delta});
  // Comes after the drag offer, so a press taken by this very move stops holding its button.
  Hold(press, pointer.phase == Phase::Move && !press.dragged &&
                  ButtonOf(m_topAt(pointer.x, pointer.y)) == press.button.Get());
  if (pointer.phase != Phase::Up) return;
  const Press done = press;
  // Erased before the tap, so the handler runs with this press already over.
  m_presses.erase(it);
  Object* pressed = done.button.Get();
  if (done.dragged || !pressed) return;
  if (ButtonOf(m_topAt(pointer.x, pointer.y)) == pressed)
    if (Button* button = pressed->Get<Button>()) button->Tap();
}

void PointerRouter::Hold(Press& press, bool over) {
  Object* object = press.button.Get();
  Button* button = object ? object->Get<Button>() : nullptr;
  const bool holding = over && button;
  // Only a change touches the count, so each press adds at most one, however many moves arrive.
  if (holding == press.holding) return;
  press.holding = holding;
  if (button) button->m_holds += holding ? 1 : -1;
}

bool PointerRouter::AnyHeld() const {
  for (const auto& [id, press] : m_presses)
    if (press.holding && press.button) return true;
  return false;
}

void PointerRouter::OfferDrag(int id, Press& press) {
  const float dx = press.x - press.startX, dy = press.y - press.startY;
  // Measured from the start point: 24 across and 24 down is about 33.9 and starts a drag, while
  // exactly 32 does not.
  if (std::hypot(dx, dy) <= kTapDistance) return;
  const DragEvent begin{DragEvent::Phase::Begin, id, {press.x, press.y}, {dx, dy}};
  for (Object* o = press.start.Get(); o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (!Reachable(*component) || !component->OnDrag(begin)) continue;
      press.dragged = true;
      press.dragger = component.get();
      press.draggerObject = o->GetHandle();
      return;
    }
  }
}

void PointerRouter::Handle(const InputEvents::Wheel& wheel) {
  for (Object* o = m_topAt(wheel.x, wheel.y); o; o = o->Parent())
    for (const auto& component : o->Components())
      if (Reachable(*component) && component->OnWheel(wheel.notches)) return;
}

}  // namespace engine
