#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Widgets.h"

// The record on each letter tile; the tile template sets up its widget fields.
class PrefabComponents final : public engine::Component {
 public:
  engine::Object* tileBut = nullptr;
  int32_t index = -1;
  int32_t hintindex = -1;
  engine::Picture* fullImage = nullptr;
  engine::Outline* bord = nullptr;
  engine::Text* textBut = nullptr;
  engine::Text* poriadokText = nullptr;
  bool click = false;
  std::u16string type;
  std::vector<std::string> nameAnim;

  void Close();

  bool Selected() const override { return click; }
  // "[selected]" when chosen, and the fill as "[fill #RRGGBB]".
  std::string DumpText() const override;
};
