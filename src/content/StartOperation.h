#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Utf.h"

// Authoring-time scrambler of the level word files, and the code-unit exclusive-or the loader
// shares with it.
class StartOperation {
 public:
  // Below 0x0400 and not 0: a unit outside the surrogates stays outside them, and a high or low
  // surrogate stays high or low, so every scrambled text is still valid UTF-16 and UTF-8 holds
  // it whole (a key with bit 0x0400 would swap the halves of a pair, which UTF-8 cannot hold).
  static constexpr char16_t kWordFileKey = 0x03A7;
  // The largest word file the conversions to 16-bit units and back can hold.
  static constexpr size_t kMaxWordFileBytes = base::kMaxConvertible;

  // levelsFolder holds Level_p/text/q.txt.
  explicit StartOperation(std::string levelsFolder);

  // The folder that holds the Level_p folders of `folder`: the folder itself or its Resources
  // folder. None, with why in error, when neither holds one or both do.
  static std::optional<std::string> FindLevels(const std::string& folder, std::string& error);

  static std::u16string Preobras(std::u16string_view str, char16_t secretKey);

  struct Outcome {
    int scrambled = 0;
    int failed = 0;  // refused or not written, each with an error line
  };
  // Scrambles, in place, every LEVELS/Level_p/text/q.txt with p 0..59 and q 11..34, and writes
  // "done" after each p. A file that cannot be read whole, is not UTF-8, is too large or cannot
  // be replaced is left exactly as it was. A link is followed; the new file keeps the old mode.
  Outcome StartCoding();

  char16_t secretKey;

 private:
  bool ScrambleFile(const std::string& file);
  std::string m_levels;
};
