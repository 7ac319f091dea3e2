#include "state/Translation.h"

using engine::Color;

const std::array<std::u16string, Translation::kLanguages> Translation::language = {
    u"English", u"Français", u"Русский", u"Español", u"Português", u"Deutsch", u"Italiano"};
const std::array<std::u16string, Translation::kLanguages> Translation::langKey = {
    u"e:", u"f:", u"r:", u"s:", u"p:", u"g:", u"i:"};
const std::array<std::u16string, Translation::kLanguages> Translation::langKey2 = {
    u"en:", u"fr:", u"ru:", u"sp:", u"pr:", u"ge:", u"it:"};

const std::array<Color, 8> Translation::fullImCol = {
    Color::Rgb255(255, 121, 231), Color::Rgb255(107, 117, 255), Color::Rgb255(255, 117, 107),
    Color::Rgb255(255, 103, 21),  Color::Rgb255(11, 210, 22),   Color::Rgb255(182, 109, 243),
    Color::Rgb255(9, 199, 251),   Color::Rgb255(255, 244, 52)};
const std::array<Color, 8> Translation::borderImCol = {
    Color::Rgb255(209, 0, 177), Color::Rgb255(16, 51, 255), Color::Rgb255(255, 28, 16),
    Color::Rgb255(176, 32, 0),  Color::Rgb255(0, 135, 13),  Color::Rgb255(138, 5, 191),
    Color::Rgb255(0, 150, 255), Color::Rgb255(195, 180, 0)};

const std::array<int32_t, 16> Translation::m_points = {3, 4, 4, 5, 5, 5, 6, 6,
                                                       6, 6, 7, 7, 7, 7, 7, 7};
const std::array<int32_t, 16> Translation::smallcoi = {60,  70,  80,  90,  100, 110, 120, 130,
                                                       140, 150, 160, 170, 180, 190, 200, 210};
const std::array<int32_t, 16> Translation::bigcoi = {180, 210, 240, 270, 300, 330, 360, 390,
                                                     420, 450, 480, 510, 540, 570, 600, 630};

int32_t Translation::CoinLookup(const std::array<int32_t, 16>& table) {
  const int32_t last = static_cast<int32_t>(table.size()) - 1;
  int32_t index = LevelIndex >= last ? last : LevelIndex;
  if (index < 0) index = 0;  // no level is negative; guard the array all the same
  return table[static_cast<size_t>(index)];
}

int32_t Translation::PlusIm(int32_t num1) {
  switch (num1) {
    case 4: return 1;
    case 8: return 2;
    case 12: return 3;
    case 16: return 4;
    default: return 0;
  }
}

std::u16string Translation::StringEmpty(const std::u16string& word) {
  std::u16string out;
  out.reserve(word.size() * 2);
  for (size_t i = 0; i < word.size(); ++i) {
    out += word[i];
    if (i + 1 < word.size()) out += u' ';
  }
  return out;
}
