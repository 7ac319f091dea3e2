#include "engine/KeyRouter.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Widgets.h"

namespace engine {

bool KeyRouter::Focusable(Object& object) const {
  const Button* button = object.Get<Button>();
  if (!button || !button->focusable || !button->interactable || !button->Started() ||
      !object.ActiveInHierarchy() || object.DestroyPending() || object.WorldAlpha() <= 0)
    return false;
  const Vec3 centre = object.WorldPosition();
  return m_tapTarget(centre.x, centre.y) == &object;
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
