#include "play/KeyboardPlay.h"

#include "base/TextOps.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"
#include "play/PrefabComponents.h"
#include "state/Translation.h"

namespace {

// The tiles a typed letter may pick, in tray order: shown, not chosen, of a word not yet solved
// (a solved word's tiles stay shown while their removal clip plays).
template <class Visit>
void ForEachFreeTile(const CreateButtonWithText& tiles, const Visit& visit) {
  if (!tiles.trText) return;
  for (size_t i = 0; i < tiles.trText->ChildCount(); ++i) {
    engine::Object& tile = *tiles.trText->Child(i);
    const auto* record = tile.Get<PrefabComponents>();
    const auto* label = tile.Find<engine::Text>();
    if (!tile.ActiveInHierarchy() || !record || record->click || !label || record->index < 0 ||
        static_cast<size_t>(record->index) >= tiles.textingame.size() ||
        tiles.textingame[static_cast<size_t>(record->index)] == CreateButtonWithText::kSolvedMarker)
      continue;
    if (visit(tile, label->text)) return;
  }
}

}  // namespace

engine::Object* KeyboardPlay::Exact(const std::u16string& typed) const {
  engine::Object* found = nullptr;
  if (tiles)
    ForEachFreeTile(*tiles, [&](engine::Object& tile, const std::u16string& text) {
      if (text == typed) found = &tile;
      return found != nullptr;
    });
  return found;
}

bool KeyboardPlay::FinishesAStageWord(const std::u16string& piece) const {
  if (!logic || !tiles || !tiles->field) return false;
  const std::u16string assembled = tiles->field->text + piece;
  for (int32_t w = logic->etap; w < logic->etap + Translation::kWordsPerStage; ++w)
    if (w >= 0 && static_cast<size_t>(w) < tiles->textingame.size() &&
        ToUpperUnits(tiles->textingame[static_cast<size_t>(w)]) == assembled)
      return true;
  return false;
}

void KeyboardPlay::Choose(engine::Object& tile) {
  // The tile's own tap: its click, its colours and the assembled word.
  if (auto* button = tile.Find<engine::Button>()) button->Tap();
}

bool KeyboardPlay::Resolve(const std::u16string& typed) {
  if (!tiles) return false;
  bool longer = false;
  ForEachFreeTile(*tiles, [&](engine::Object&, const std::u16string& text) {
    longer = text.size() > typed.size() && text.starts_with(typed);
    return longer;
  });
  engine::Object* exact = Exact(typed);
  if (exact && (!longer || FinishesAStageWord(typed))) {
    m_typed.clear();
    Choose(*exact);
    return true;
  }
  if (longer) {
    m_typed = typed;
    return true;
  }
  return false;
}

bool KeyboardPlay::Type(char16_t unit) {
  if (Resolve(m_typed + unit)) return true;
  // No tile goes on with this letter: the letters waiting were a short piece of their own.
  if (!m_typed.empty()) {
    if (engine::Object* held = Exact(m_typed)) Choose(*held);
    m_typed.clear();
    return Resolve(std::u16string(1, unit));
  }
  return false;
}

bool KeyboardPlay::OnKey(const engine::KeyEvent& key) {
  const bool taken = Handle(key);
  if (waitingText) waitingText->text = m_typed;
  return taken;
}

bool KeyboardPlay::Handle(const engine::KeyEvent& key) {
  using Name = engine::KeyEvent::Name;
  switch (key.name) {
    case Name::Text:
      // A letter no tile takes is a typing slip and goes; only H has a meaning of its own.
      for (const char16_t unit : ToUpperUnits(key.text)) {
        if (unit == u' ' || (!Type(unit) && unit == u'H')) {
          m_typed.clear();
          if (hintButton) hintButton->Tap();
        }
      }
      return true;
    case Name::Backspace:
      if (!m_typed.empty())
        m_typed.pop_back();
      else if (tiles && !tiles->atom.empty())
        Choose(*tiles->atom.back());
      return true;
    case Name::Enter:
      if (engine::Object* held = m_typed.empty() ? nullptr : Exact(m_typed)) {
        m_typed.clear();
        Choose(*held);
        return true;
      }
      return false;
    case Name::Tab:
      return false;
  }
  return false;
}
