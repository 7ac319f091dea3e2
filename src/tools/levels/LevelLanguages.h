#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "state/Translation.h"

// The seven languages as the level tools name them, in the game's language order.
struct LevelLanguage {
  std::string_view code;                         // in fault lines and the allow-list
  std::string_view locale;                       // for ICU case mapping
  std::array<std::string_view, 2> dictionaries;  // hunspell names, first found wins
  std::string_view package;                      // the Debian package that installs the dictionary
};

extern const std::array<LevelLanguage, Translation::kLanguages> kLevelLanguages;

// The language index of a code such as "de", or nothing.
std::optional<int> LanguageOfCode(std::string_view code);
