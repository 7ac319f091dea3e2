/*
 * Ties each language index to its codes and dictionary names, and finds the index again by
 * searching the same table.
 */
#include "tools/levels/LevelLanguages.h"

// A row's position is the index LanguageOfCode returns, so the order matters.
const std::array<LevelLanguage, Translation::kLanguages> kLevelLanguages = {{
    {"en", "en", {"en_US", ""}, "hunspell-en-us"},
    {"fr", "fr", {"fr_FR", "fr"}, "hunspell-fr"},
    {"ru", "ru", {"ru_RU", ""}, "hunspell-ru"},
    {"es", "es", {"es_ES", ""}, "hunspell-es"},
    {"pt", "pt", {"pt_PT", ""}, "hunspell-pt-pt"},
    {"de", "de", {"de_DE", ""}, "hunspell-de-de"},
    {"it", "it", {"it_IT", ""}, "hunspell-it"},
}};

// The match is exact: "de" gives 5, "DE" nothing.
std::optional<int> LanguageOfCode(std::string_view code) {
  for (int i = 0; i < Translation::kLanguages; ++i) {
    if (kLevelLanguages[static_cast<size_t>(i)].code == code) return i;
  }
  return std::nullopt;
}
