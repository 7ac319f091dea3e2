#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "state/SaveValue.h"

namespace engine {
class Object;
}

// The language screen: writes the save file at the first launch, moves straight on to the start
// screen when the file names a language, and otherwise offers one button a language.
class LanguageButton final : public engine::Component {
 public:
  engine::Object* langTransform = nullptr;
  engine::Template langPrefab;
  SaveValue saves;
  std::vector<engine::Color> col;
  int32_t indexcolor = 0;

  void InstantiateLanguage(const std::u16string& lantext, int32_t index, engine::Color color);
  void Choose(int32_t index);

 protected:
  void Start() override;
};
