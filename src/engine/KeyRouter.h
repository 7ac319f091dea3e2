#pragma once
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/KeyEvent.h"

namespace engine {

class Object;

// The keyboard's way through the screen. Tab moves the focus over the buttons a tap could reach
// (shown, interactable, focusable, not covered), in draw order, Shift+Tab back; a button in a
// scroll view counts while the view is not covered, and the view scrolls to show it when the
// focus comes to it. Enter taps the focused button while the focus is shown. Every other key, and
// Enter with no focus shown, is offered to the components from the topmost object down until one
// takes it. The focus is shown while the keyboard was the last input: any key shows it, a pointer
// going down hides it.
class KeyRouter {
 public:
  // Active objects in draw order, bottom first.
  using Lister = std::function<std::vector<Object*>()>;
  // The topmost shown object catching pointers at a canvas point, or none.
  using Reach = std::function<Object*(float x, float y)>;
  // Offers a key from the topmost object down; true once a component took it.
  using Offer = std::function<bool(const KeyEvent&)>;
  KeyRouter(Lister inDrawOrder, Reach topAt, Offer offer)
      : m_inDrawOrder(std::move(inDrawOrder)),
        m_topAt(std::move(topAt)),
        m_offer(std::move(offer)) {}

  void Handle(const KeyEvent& key);
  void PointerWentDown() { m_shown = false; }
  // The focused object while the focus is shown and a tap could reach it; none otherwise.
  Object* ShownFocus() const;

 private:
  bool Focusable(Object& object) const;
  // To the next focusable button; a hidden focus is shown where it is, one that is gone starts
  // over at the first.
  void Move(bool backwards, bool wasShown);

  Lister m_inDrawOrder;
  Reach m_topAt;
  Offer m_offer;
  engine::Handle m_focus;
  bool m_shown = false;
};

}  // namespace engine
