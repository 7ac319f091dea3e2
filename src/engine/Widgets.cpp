#include "engine/Widgets.h"

#include <algorithm>

#include "engine/Clip.h"
#include "engine/DrawContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Utf.h"

namespace engine {

std::string Text::DumpText() const {
  return text.empty() ? "" : "\"" + ToUtf8(text) + "\"";
}

void Text::Draw(DrawContext& context) const {
  if (text.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.rect = context.ObjectRect();
  c.color = color;
  c.color.a *= context.Alpha();
  c.text = text;
  c.fontSize = fontSize * context.Scale();
  c.align = align;
  c.wrap = wrap;
  c.balance = balance;
  c.bold = bold;
  c.blankWidth = blankWidth;
  if (outlineColor.a > 0 && outlineWidth > 0) {
    c.outline = outlineWidth * context.Scale();
    c.outlineColor = outlineColor;
    c.outlineColor.a *= context.Alpha();
  }
  if (c.fontSize > 0.5f) context.Add(std::move(c));
}

void Picture::Draw(DrawContext& context) const {
  const Rect rect = context.ObjectRect();
  const float alpha = context.Alpha();
  const float scale = context.Scale();
  const Outline* outline = GetObject().Get<Outline>();
  if (outline) {
    DrawCommand border;
    border.rect = rect;
    border.outline = outline->width * scale;
    border.color = outline->effectColor;
    border.color.a *= alpha * color.a;
    border.radius = cornerRadius * scale;
    border.shadow = shadow;
    context.Add(std::move(border));
  }
  DrawCommand c;
  c.rect = rect;
  c.color = color;
  c.color.a *= alpha;
  c.shadow = shadow && !outline;  // the border beneath casts it
  if (sprite.Empty()) {
    c.kind = DrawCommand::Kind::Box;
    c.radius = cornerRadius * scale;
    c.backdrop = backdrop;
    if (gradientBottom) {
      c.gradient = true;
      c.colorBottom = *gradientBottom;
      c.colorBottom.a *= alpha;
    }
  } else {
    c.kind = DrawCommand::Kind::Sprite;
    c.file = sprite.file;
    if (preserveAspect && sprite.width > 0 && sprite.height > 0) {
      const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
      const float w = std::min(rect.w, rect.h * aspect);
      const float h = w / aspect;
      c.rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
    }
  }
  if (c.color.a > 0) context.Add(std::move(c));
}

void Button::Tap() {
  const auto handlers = m_handlers;  // a handler may add handlers
  for (const auto& handler : handlers) handler();
}

std::string Button::DumpText() const {
  const Vec3 centre = GetObject().WorldPosition();
  return Engine::Get().TapTargetAt(centre.x, centre.y) == &GetObject() ? "[taps]" : "[no taps]";
}

void Slider::Draw(DrawContext& context) const {
  const Rect rect = context.ObjectRect();
  DrawCommand back;
  back.rect = rect;
  back.radius = rect.h / 2;
  back.color = background;
  back.color.a *= context.Alpha();
  context.Add(back);
  const float fraction = maxValue > 0 ? std::clamp(value / maxValue, 0.0f, 1.0f) : 0.0f;
  if (fraction > 0) {
    DrawCommand bar = back;
    bar.rect.w = std::max(rect.h, rect.w * fraction);
    bar.color = fill;
    bar.color.a *= context.Alpha();
    context.Add(std::move(bar));
  }
}

void GridLayout::Layout() {
  Object& self = GetObject();
  std::vector<Object*> shown;
  for (size_t i = 0; i < self.ChildCount(); ++i)
    if (self.Child(i)->ActiveSelf()) shown.push_back(self.Child(i));
  if (shown.empty() || columns <= 0) {
    m_glides.clear();
    return;
  }
  const int count = static_cast<int>(shown.size());
  const int cols = std::min(columns, count);
  const int rows = (count + columns - 1) / columns;
  const float width = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing.x;
  const float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
  const double now = Engine::Get().Time();
  std::vector<Glide> glides;
  glides.reserve(shown.size());
  for (int i = 0; i < count; ++i) {
    Object& child = *shown[static_cast<size_t>(i)];
    const int row = i / columns;
    const int col = i % columns;
    const Vec2 place{-width / 2 + cell.x / 2 + static_cast<float>(col) * (cell.x + spacing.x),
                     -height / 2 + cell.y / 2 + static_cast<float>(row) * (cell.y + spacing.y)};
    const Handle handle = child.GetHandle();
    auto known = std::find_if(m_glides.begin(), m_glides.end(),
                              [&](const Glide& g) { return g.child == handle; });
    Glide glide{handle, place, place, now};
    if (glideSeconds > 0 && known != m_glides.end()) {
      glide = *known;
      if (known->to != place)
        glide = {handle, {child.localPosition.x, child.localPosition.y}, place, now};
    }
    const float t =
        glideSeconds > 0
            ? std::clamp(static_cast<float>((now - glide.start) / glideSeconds), 0.f, 1.f)
            : 1.f;
    const float eased = ApplyEase(Ease::OutQuad, t);
    PlaceChild(child, {glide.from.x + (glide.to.x - glide.from.x) * eased,
                       glide.from.y + (glide.to.y - glide.from.y) * eased});
    glides.push_back(glide);
  }
  m_glides = std::move(glides);
}

void SoundSource::Play() {
  if (!clip.empty()) Engine::Get().PlaySound(clip);
}

}  // namespace engine
