#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

// The record on an answer card: the word it stands for and whether a solve or a hint took it.
class AnswerTextPrefComponent final : public engine::Component {
 public:
  engine::Text* answerText = nullptr;
  std::u16string lenghtText;  // the word's length in code units, in decimal
  std::u16string answer;      // the word as loaded, not upper-cased
  int32_t fotoind = -1;
  bool answeryes = false;

  // The length lenghtText holds; 0 when it holds no number.
  int32_t Length() const;
};
