#pragma once
#include <string>
#include <string_view>

// Authoring-time scrambler of the level word files, and the code-unit exclusive-or the loader
// shares with it.
class StartOperation {
 public:
  // Below 0x0800 and not 0: no code unit of a word file turns into a surrogate, which UTF-8
  // cannot hold, and the text is never left as it was.
  static constexpr char16_t kWordFileKey = 0x05D3;

  // dataFolder holds Resources/Level_p/text/q.txt.
  explicit StartOperation(std::string dataFolder);

  static std::u16string Preobras(std::u16string_view str, char16_t secretKey);

  // Scrambles, in place, every DATA/Resources/Level_p/text/q.txt with p 0..59 and q 11..34.
  void StartCoding();

  char16_t secretKey;

 private:
  std::string m_dataFolder;
};
