// libFuzzer target: a word file as the play screen reads it, bytes decoded from UTF-8,
// unscrambled and cut into words for every language. It must never crash or overreach; every
// word is trimmed; and a text that is valid UTF-8 scrambles into valid UTF-8 and back.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/TextOps.h"
#include "base/Utf.h"
#include "content/LevelWords.h"
#include "content/StartOperation.h"
#include "state/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = base::FromUtf8(bytes);
  if (text.size() > bytes.size()) std::abort();
  const std::u16string plain = StartOperation::Preobras(text, StartOperation::kWordFileKey);
  if (StartOperation::Preobras(plain, StartOperation::kWordFileKey) != text) std::abort();

  size_t lines = 1;
  for (char16_t unit : plain) lines += unit == u'\n';
  for (size_t language = 0; language < Translation::langKey.size(); ++language) {
    std::vector<std::u16string> words;
    AppendLevelWords(plain, Translation::langKey[language], Translation::langKey2[language], words);
    if (words.size() > 2 * lines) std::abort();
    for (const std::u16string& word : words) {
      if (word.size() > plain.size() || TrimWhiteSpace(word) != word) std::abort();
    }
  }

  // The key keeps every valid text valid, so what the tool writes the loader reads back whole.
  if (const auto strict = base::FromUtf8Strict(bytes)) {
    const std::string scrambled =
        base::ToUtf8(StartOperation::Preobras(*strict, StartOperation::kWordFileKey));
    const auto back = base::FromUtf8Strict(scrambled);
    if (!back || StartOperation::Preobras(*back, StartOperation::kWordFileKey) != *strict)
      std::abort();
  }
  return 0;
}
