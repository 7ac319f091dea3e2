/*
 * Text, pictures and sliders turn their fields into draw commands, taking rectangle, alpha and
 * scale from the draw context and leaving the fields untouched. The grid lists its active children
 * again only when the children or its measures change, places them in rows centred on itself, and
 * limits the frame's walk to the rows near the clipping view. Glide records carry a child's
 * movement from one layout to the next. Buttons run copies of their handlers, and sounds go to the
 * engine.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "base/Utf.h"
#include "engine/Clip.h"
#include "engine/DrawContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

std::string Text::DumpText() const {
  return text.empty() ? "" : "\"" + base::ToUtf8(text) + "\"";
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
  // A clear text (one drawn over by another, say) costs the painter nothing.
  if (c.fontSize > 0.5f && (c.color.a > 0 || c.outline > 0)) context.Add(std::move(c));
}

void Picture::Draw(DrawContext& context) const {
  const Rect rect = context.ObjectRect();
  const float alpha = context.Alpha();
  const float scale = context.Scale();
  // The border is added before the picture, so it lies beneath. Its alpha also takes the picture's
  // own, so both fade together.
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
  std::pair<int, int> size{sprite.width, sprite.height};
  bool drawable = !sprite.Empty();
  // A sprite may come without its size, which is then asked of the assets. If that fails, the
  // picture falls back to a plain box in its colour.
  if (drawable && (size.first <= 0 || size.second <= 0)) {
    const auto read = Engine::Get().GetAssets().PictureSize(sprite.file);
    drawable = read.has_value();
    if (read) size = *read;
  }
  if (!drawable) {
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
    // Fits the picture inside the rectangle and centres it: a 300 x 100 picture in a 90 x 90
    // rectangle has aspect 3, so w is 90, h is 30 and the top moves down by 30.
    if (preserveAspect && size.first > 0 && size.second > 0) {
      const float aspect = static_cast<float>(size.first) / static_cast<float>(size.second);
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
  // Asks what a tap at the button's centre would reach, so a button covered there by another reads
  // as not tappable.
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
  // A maximum of zero or less shows an empty bar instead of dividing by it.
  const float fraction = maxValue > 0 ? std::clamp(value / maxValue, 0.0f, 1.0f) : 0.0f;
  if (fraction > 0) {
    DrawCommand bar = back;
    // At least as wide as it is high, so the rounded ends keep their shape: a 200 x 20 slider at
    // 5% gets a bar 20 wide, not 10.
    bar.rect.w = std::max(rect.h, rect.w * fraction);
    bar.color = fill;
    bar.color.a *= context.Alpha();
    context.Add(std::move(bar));
  }
}

void GridLayout::Layout() {
  Object& self = GetObject();
  // The first layout must count as a change by itself, because the version and measures could
  // happen to equal the stored ones.
  const bool changed = !m_gathered || self.ChildrenVersion() != m_version || cell != m_cell ||
                       spacing != m_spacing || columns != m_columns;
  if (changed) {
    m_shown.clear();
    for (size_t i = 0; i < self.ChildCount(); ++i)
      if (self.Child(i)->ActiveSelf()) m_shown.push_back(i);
    m_gathered = true;
    m_version = self.ChildrenVersion();
    m_cell = cell;
    m_spacing = spacing;
    m_columns = columns;
  }
  // Drops a limit left by an earlier layout and avoids dividing by zero columns below.
  if (m_shown.empty() || columns <= 0) {
    self.WalkAllChildren();
    return;
  }
  const int count = static_cast<int>(m_shown.size());
  const int cols = std::min(columns, count);
  // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const float width = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing.x;
  const float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
  const double now = Engine::Get().Time();
  // Cells are centred on the grid's own centre: three columns 100 wide with spacing 10 make a
  // width of 320 and column centres at -110, 0 and 110.
  auto place = [&](int i) {
    const int row = i / columns;
    const int col = i % columns;
    Place(*self.Child(m_shown[static_cast<size_t>(i)]),
          {-width / 2 + cell.x / 2 + static_cast<float>(col) * (cell.x + spacing.x),
           -height / 2 + cell.y / 2 + static_cast<float>(row) * (cell.y + spacing.y)},
          now);
  };
  const auto [firstRow, lastRow] = RowsInView(rows, height);
  const int first = firstRow * columns;
  const int end = std::min(count, (lastRow + 1) * columns);
  // Every child has its place (a key may bring one into view); each frame the rows in view are
  // placed again, for the children a clip moved.
  if (changed) {
    for (int i = 0; i < count; ++i) place(i);
    // A child that has left the grid takes its cell at once when it comes back.
    std::erase_if(m_glides, [&](const Glide& g) {
      const Object* child = g.child.Get();
      return !child || child->Parent() != &self || !child->ActiveSelf();
    });
  } else {
    for (int i = first; i < end; ++i) place(i);
  }
  // Turns positions among the shown children into child indexes, with an end one past the last:
  // shown children 0, 2 and 5 with first 1 and end 3 give 2 to 6. When the view lies well away
  // from the grid, first is not below end and nothing is walked.
  if (first >= end)
    self.LimitWalkToChildren(0, 0);
  else if (first == 0 && end == count)
    self.WalkAllChildren();
  else
    self.LimitWalkToChildren(m_shown[static_cast<size_t>(first)],
                             m_shown[static_cast<size_t>(end - 1)] + 1);
}

void GridLayout::Place(Object& child, Vec2 target, double now) {
  if (glideSeconds <= 0) {
    PlaceChild(child, target);
    return;
  }
  const Handle handle = child.GetHandle();
  auto glide = std::find_if(m_glides.begin(), m_glides.end(),
                            [&](const Glide& g) { return g.child == handle; });
  // A child seen for the first time starts at its target and so does not glide in. A new target
  // starts a glide from where the child is now, so a change midway causes no jump. Finished
  // records stay, as they are what a later target is compared with.
  if (glide == m_glides.end()) {
    m_glides.push_back({handle, target, target, now});
    glide = std::prev(m_glides.end());
  } else if (glide->to != target) {
    *glide = {handle, {child.localPosition.x, child.localPosition.y}, target, now};
  }
  const float t = std::clamp(static_cast<float>((now - glide->start) / glideSeconds), 0.f, 1.f);
  const float eased = ApplyEase(Ease::OutQuad, t);
  PlaceChild(child, {glide->from.x + (glide->to.x - glide->from.x) * eased,
                     glide->from.y + (glide->to.y - glide->from.y) * eased});
}

std::pair<int, int> GridLayout::RowsInView(int rows, float height) const {
  const Object& self = GetObject();
  // The search starts at the grid itself, which may be its own clipper.
  const Object* clipper = &self;
  while (clipper && !clipper->clipsChildren) clipper = clipper->Parent();
  const float pitch = cell.y + spacing.y;
  const float scale = self.WorldScale().y;
  // Without a clipper all rows count as in view; a pitch or scale that is not positive could not
  // be divided by below, and is treated the same.
  if (!clipper || pitch <= 0 || scale <= 0) return {0, rows - 1};
  const Rect view = clipper->WorldRect();
  const float top = self.WorldPosition().y;
  // In the grid's own units, from its top edge.
  const float viewTop = (view.y - top) / scale + height / 2;
  const float viewBottom = (view.y + view.h - top) / scale + height / 2;
  // Row r spans r * pitch to r * pitch + cell.y; a row that only touches the view is out of it.
  const int first = static_cast<int>(std::floor((viewTop - cell.y) / pitch)) + 1;
  const int last = static_cast<int>(std::ceil(viewBottom / pitch)) - 1;
  // Keeps one spare row on each side. With cells 100 high, spacing 20 and a view from 250 to 600,
  // rows 2 to 4 are visible and 1 to 5 are returned, if the grid has that many. The first may
  // exceed the last when the view misses the grid, which Layout handles.
  return {std::max(0, first - 1), std::min(rows - 1, last + 1)};
}

void SoundSource::Play() {
  if (!clip.empty()) Engine::Get().PlaySound(clip);
}

}  // namespace engine
