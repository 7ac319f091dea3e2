#pragma once
#include <string>

namespace engine {

// A key that went down, by what it means. What a player types (letters, digits, a space) comes
// as text, after the keyboard layout, dead keys and input methods have done their work; the keys
// that type nothing come by name.
struct KeyEvent {
  enum class Name { Text, Enter, Backspace, Tab };
  Name name = Name::Text;
  std::u16string text;  // Text only: one or more characters
  bool shift = false;   // Tab: move backwards
};

}  // namespace engine
