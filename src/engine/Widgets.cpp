#include "engine/Widgets.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

void Button::Tap() {
  const auto handlers = m_handlers;  // a handler may add handlers
  for (const auto& handler : handlers) handler();
}

void GridLayout::Arrange() {
  Object& self = GetObject();
  std::vector<Object*> shown;
  for (size_t i = 0; i < self.ChildCount(); ++i)
    if (self.Child(i)->ActiveSelf()) shown.push_back(self.Child(i));
  if (shown.empty() || columns <= 0) return;
  const int count = static_cast<int>(shown.size());
  const int cols = std::min(columns, count);
  const int rows = (count + columns - 1) / columns;
  const float width = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing.x;
  const float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    const int col = i % columns;
    shown[static_cast<size_t>(i)]->localPosition = {
        -width / 2 + cell.x / 2 + static_cast<float>(col) * (cell.x + spacing.x),
        -height / 2 + cell.y / 2 + static_cast<float>(row) * (cell.y + spacing.y), 0};
  }
}

void SoundSource::Play() {
  if (!clip.empty()) Engine::Get().PlaySound(clip);
}

}  // namespace engine
