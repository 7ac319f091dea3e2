#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Widgets.h"

// The level's word list and its letter tiles: cuts words into two-unit pieces, keeps at most 20
// counted tiles on the tray, and rebuilds the assembled word from the selection.
class CreateButtonWithText final : public engine::Component {
 public:
  static constexpr int32_t kTrayLimit = 20;
  // What a solved word's entry of the word list becomes; no tile is ever cut from it.
  static constexpr std::u16string_view kSolvedMarker = u"67895656";

  engine::Object* trText = nullptr;
  engine::Template prText;
  std::vector<engine::Object*> ListGame;
  std::vector<std::u16string> ListString;
  std::vector<engine::Object*> atom;
  std::vector<std::u16string> textingame;
  // The word list as loaded, before solved entries take the marker: what the cards show.
  std::vector<std::u16string> loadedWords;
  engine::Text* field = nullptr;
  static inline int32_t howmanytiles = 0;
  int32_t fullword = 0;

  void CreatorText();
  void CreatorTextMainLogic();
  void CreatButtonWithText(const std::u16string& str, int32_t ind, int32_t hintind);
  static std::vector<std::u16string> SliceWords(const std::u16string& words, int32_t getindex);
  static bool IsNumberChetnoe(const std::u16string& str);
  std::u16string Fieldtext();

 private:
  void LoadTextFromREesources(const std::u16string& langkey);
  void TileTapped(engine::Object* tile);
};
