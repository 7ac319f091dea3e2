#pragma once
#include <functional>
#include <map>

#include "engine/Handle.h"
#include "engine/Platform.h"

namespace engine {

class Component;
class Object;

// Follows each pointer's press on its own. A press belongs to the button it began on and taps it
// when it is released over that button, whatever other pointers do meanwhile. A press that
// travels past kTapDistance is offered as a drag to the object it began on and its ancestors;
// once one takes it, it taps nothing.
class PointerRouter {
 public:
  static constexpr float kTapDistance = 32;  // canvas pixels

  // The topmost object catching pointers at a canvas point, or none.
  using Finder = std::function<Object*(float x, float y)>;
  explicit PointerRouter(Finder topAt) : m_topAt(std::move(topAt)) {}

  void Handle(const InputEvents::Pointer& pointer);
  void Handle(const InputEvents::Wheel& wheel);
  // Whether a press is held over its button: only then do buttons draw held.
  bool AnyHeld() const;

  // The object of the button a press on `top` belongs to: the first button on it or above it;
  // none when there is none or it is not interactable.
  static Object* ButtonOf(Object* top);

 private:
  // Objects are held weakly: one destroyed during the press resolves to none.
  struct Press {
    engine::Handle start;   // the topmost object under the press when it went down
    engine::Handle button;  // the object of the button it belongs to
    engine::Handle draggerObject;
    Component* dragger = nullptr;  // valid while draggerObject resolves
    bool dragged = false;          // taken over as a drag
    bool holding = false;          // counted as held by its button
    float startX = 0, startY = 0, x = 0, y = 0;
  };
  void OfferDrag(int id, Press& press);
  // Counts the press as held by its button while it is over it and not a drag.
  static void Hold(Press& press, bool over);

  Finder m_topAt;
  std::map<int, Press> m_presses;
};

}  // namespace engine
