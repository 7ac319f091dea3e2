#pragma once
#include <string>
#include <string_view>

// Authoring-time scrambler of the level word files, and the code-unit exclusive-or the loader
// shares with it.
class StartOperation {
 public:
  // Below 0x0400 and not 0: a unit outside the surrogates stays outside them, and a high or low
  // surrogate stays high or low, so every scrambled text is still valid UTF-16 and UTF-8 holds
  // it whole (a key with bit 0x0400 would swap the halves of a pair, which UTF-8 cannot hold).
  static constexpr char16_t kWordFileKey = 0x03A7;

  // dataFolder holds Resources/Level_p/text/q.txt.
  explicit StartOperation(std::string dataFolder);

  static std::u16string Preobras(std::u16string_view str, char16_t secretKey);

  // Scrambles, in place, every DATA/Resources/Level_p/text/q.txt with p 0..59 and q 11..34.
  // A file that is not UTF-8 is refused with an error line and left as it is.
  void StartCoding();

  char16_t secretKey;

 private:
  void ScrambleFile(const std::string& file);
  std::string m_dataFolder;
};
