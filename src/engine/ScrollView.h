#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

class Object;

// A vertical scrolling window. Its object is the visible area and clips what lies beneath;
// `content`, a child as tall as the whole list, slides under it when a press drags it (gliding on
// a little after release) or the wheel turns over it. Presses that do not travel still tap the
// buttons in it. Lengths are in the view's own units.
class ScrollView final : public Component {
 public:
  Object* content = nullptr;
  float wheelStep = 160;  // per notch

  // How far the content's top lies above the view's top, from 0 to MaxScroll.
  float Scroll() const { return m_scroll; }
  float MaxScroll() const;
  // Moves the content at once, within its range, and stops a glide.
  void SetScroll(float scroll);
  // Scrolls the least that shows the whole of `child` (any object in the content), or its top
  // when it is taller than the view.
  void BringIntoView(const Object& child);
  bool Dragging() const { return m_pointer >= 0; }

  std::string DumpText() const override;

 protected:
  void Awake() override;
  void Update(float dtSec) override;
  void Layout() override { Place(); }
  bool CatchesPointer() const override { return true; }
  bool OnDrag(const DragEvent& event) override;
  bool OnWheel(float notches) override;

 private:
  float Scale() const;
  void Place();

  float m_scroll = 0;
  float m_velocity = 0;  // of the scroll, per second: measured while dragged, then decaying
  float m_travel = 0;    // dragged since the last frame
  int m_pointer = -1;    // the pointer dragging the content; -1 for none
};

}  // namespace engine
