#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
class CreateButtonWithText;
class MainLogic;

// The play screen's keys. Typed letters pick tiles: they are matched, in the order typed, against
// the shown unselected tiles' texts (upper-cased, as the tiles show them), and the first tile in
// tray order whose text they complete is tapped. Letters that complete a short piece and also
// begin a longer one wait for the next letter, unless the short piece finishes a stage word;
// Enter takes the short piece. Backspace drops the letters waiting, else the last tile chosen.
// Space opens the hint panel, and so does H when no tile takes it.
class KeyboardPlay final : public engine::Component {
 public:
  CreateButtonWithText* tiles = nullptr;
  MainLogic* logic = nullptr;
  engine::Button* hintButton = nullptr;
  engine::Text* waitingText = nullptr;  // shows the letters waiting for a tile

  // The letters typed that wait for a tile.
  const std::u16string& Waiting() const { return m_typed; }

 protected:
  bool OnKey(const engine::KeyEvent& key) override;

 private:
  bool Handle(const engine::KeyEvent& key);
  // One typed code unit, upper-cased; false when no tile takes it.
  bool Type(char16_t unit);
  // Taps the tile `typed` completes, or keeps `typed` waiting for more; false when no tile
  // begins with it.
  bool Resolve(const std::u16string& typed);
  // The first shown unselected tile, in tray order, whose text is `typed`.
  engine::Object* Exact(const std::u16string& typed) const;
  bool FinishesAStageWord(const std::u16string& piece) const;
  void Choose(engine::Object& tile);

  std::u16string m_typed;
};
