#pragma once
#include <utility>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

// What a component's draw hook works with: its object's placement in canvas pixels and the
// frame's draw list, which it extends back to front.
class DrawContext {
 public:
  DrawContext(DrawList& list, Rect rect, float alpha, float scale)
      : m_list(list), m_rect(rect), m_alpha(alpha), m_scale(scale) {}

  // The object's rectangle on the canvas.
  Rect ObjectRect() const { return m_rect; }
  // The object's alpha times its parents'.
  float Alpha() const { return m_alpha; }
  // The object's vertical scale times its parents', for radii, widths and font sizes.
  float Scale() const { return m_scale; }
  void Add(DrawCommand command) { m_list.push_back(std::move(command)); }

 private:
  DrawList& m_list;
  Rect m_rect;
  float m_alpha;
  float m_scale;
};

}  // namespace engine
