#include "engine/KeyRouter.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/PointerRouter.h"
#include "engine/ScrollView.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// The nearest scroll view the object lies in, if any.
ScrollView* ViewAround(const Object& object) {
  for (const Object* o = object.Parent(); o; o = o->Parent())
    if (auto* view = o->Get<ScrollView>()) return view;
  return nullptr;
}

bool IsWithin(const Object* object, const Object* ancestor) {
  for (const Object* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

bool KeyRouter::Focusable(Object& object) const {
  const Button* button = object.Get<Button>();
  if (!button || !button->focusable || !button->interactable || !button->Started() ||
      !object.ActiveInHierarchy() || object.DestroyPending() || object.WorldAlpha() <= 0)
    return false;
  if (const ScrollView* view = ViewAround(object)) {
    const Vec3 middle = view->GetObject().WorldPosition();
    return IsWithin(m_topAt(middle.x, middle.y), &view->GetObject());
  }
  const Vec3 centre = object.WorldPosition();
  return PointerRouter::ButtonOf(m_topAt(centre.x, centre.y)) == &object;
}

Object* KeyRouter::ShownFocus() const {
  Object* focus = m_focus.Get();
  return m_shown && focus && Focusable(*focus) ? focus : nullptr;
}

void KeyRouter::Move(bool backwards, bool wasShown) {
  std::vector<Object*> order = m_inDrawOrder();
  std::erase_if(order, [this](Object* o) { return !Focusable(*o); });
  if (order.empty()) {
    m_focus = {};
    return;
  }
  if (backwards) std::reverse(order.begin(), order.end());
  // Shown again after a pointer, the focus stays where it was; one that is gone starts over.
  Object* current = m_focus.Get();
  auto at = std::find(order.begin(), order.end(), current);
  if (at == order.end())
    at = order.begin();
  else if (wasShown)
    at = std::next(at) == order.end() ? order.begin() : std::next(at);
  m_focus = (*at)->GetHandle();
  if (ScrollView* view = ViewAround(**at)) view->BringIntoView(**at);
}

void KeyRouter::Handle(const KeyEvent& key) {
  const bool wasShown = m_shown;
  m_shown = true;
  if (key.name == KeyEvent::Name::Tab) {
    Move(key.shift, wasShown);
    return;
  }
  // A focus that was hidden is shown by this key, not tapped: the player has not seen it yet.
  if (key.name == KeyEvent::Name::Enter && wasShown) {
    if (Object* focus = ShownFocus()) {
      focus->Get<Button>()->Tap();
      return;
    }
  }
  m_offer(key);
}

}  // namespace engine
