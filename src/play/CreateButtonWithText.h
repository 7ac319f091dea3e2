#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Widgets.h"

// The level's word list and its letter tiles: cuts words into two-unit pieces, keeps at most 20
// counted tiles on the tray, and rebuilds the assembled word from the selection.
class CreateButtonWithText : public engine::Component {
 public:
  static constexpr int32_t kTrayLimit = 20;

  engine::Object* trText = nullptr;
  engine::Template prText;
  std::vector<engine::Object*> ListGame;
  std::vector<std::u16string> ListString;
  std::vector<engine::Object*> atom;
  std::vector<std::u16string> textingame;
  engine::Text* field = nullptr;
  static inline int32_t howmanytiles = 0;
  int32_t fullword = 0;

  void CreatorText();
  void CreatorTextMainLogic();
  void CreatButtonWithText(const std::u16string& str, int32_t ind, int32_t hintind);
  static std::vector<std::u16string> SliceWords(const std::u16string& words, int32_t getindex);
  static bool IsNumberChetnoe(const std::u16string& str);
  std::u16string Fieldtext();

  // Grey of a piece label that is not selected.
  static constexpr engine::Color kLabelGrey{0.196f, 0.196f, 0.196f, 1};
  // The dark edge of a selected tile's white label, which keeps it readable on every fill.
  static constexpr engine::Color kLabelEdge = engine::Color::Rgb255(52, 30, 66, 230);

 private:
  void LoadTextFromREesources(const std::u16string& langkey);
  void TileTapped(engine::Object* tile);
};
