#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/LevelFault.h"

class SpellDictionaries;

// Where the checker looks, and how fault lines name those places.
struct LevelCheckOptions {
  std::filesystem::path levels;  // Level_n/text/11.txt .. 30.txt
  std::string levelsShownAs;
  std::filesystem::path images;  // Level_n/image/1.png .. 5.png
  std::string imagesShownAs;
  std::filesystem::path allowList;  // "LANG WORD  # reason" lines; may be missing
  std::string allowListShownAs;
  std::filesystem::path manifest;  // stages.json: the emoji each stage picture shows its words by
  std::string manifestShownAs;
};

struct LevelCheckReport {
  std::vector<LevelFault> faults;
  int levels = 0;
  int words = 0;
  int pictures = 0;
};

// Checks the plain level word files and the level pictures before they ship: every word a real
// word of letters only that the game can show and tile, used once in the game, not the start of
// another word of its stage; every stage with a picture that decodes, and no picture object of
// the manifest standing for two different words.
class LevelChecker {
 public:
  static constexpr int kFirstWordFile = 11;  // 11.txt is word 0
  static constexpr int kWordsPerStage = 4;
  static constexpr int kPictures = 5;
  static constexpr int kLastScrambledLevel = 59;  // the scrambler's folder range

  explicit LevelChecker(const SpellDictionaries& dictionaries);
  LevelCheckReport Check(const LevelCheckOptions& options) const;

 private:
  const SpellDictionaries& m_dictionaries;
};
