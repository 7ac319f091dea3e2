#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Color.h"

// Process-wide values the screens hand to one another, and the fixed game tables. Nothing here
// is saved; every member keeps its value across scene switches.
class Translation {
 public:
  static constexpr int kLanguages = 7;  // 0 en, 1 fr, 2 ru, 3 es, 4 pt, 5 de, 6 it
  static constexpr int32_t kWordsPerStage = 4;
  static constexpr int32_t kWordsPerLevel = 5 * kWordsPerStage;

  static inline int32_t colind = 0;
  static inline int32_t hintindex = 0;
  static inline int32_t imageindex = -1;
  static inline int32_t languageindex = 0;
  static inline int32_t LevelIndex = 0;
  static inline int32_t fotoIndex = 0;

  static const std::array<std::u16string, kLanguages> language;
  static const std::array<std::u16string, kLanguages> langKey;
  static const std::array<std::u16string, kLanguages> langKey2;
  static const std::array<engine::Color, 8> fullImCol;
  static const std::array<engine::Color, 8> borderImCol;
  static const std::array<int32_t, 16> m_points;
  static const std::array<int32_t, 16> smallcoi;
  static const std::array<int32_t, 16> bigcoi;

  // Interface labels, one entry a language; a screen takes entry languageindex as it builds.
  using Texts = std::array<std::u16string, kLanguages>;
  static const Texts m_level;
  static const Texts m_chooseLevel;
  static const Texts m_solved;
  static const Texts m_of;
  static const Texts m_play;
  static const Texts m_help;
  static const Texts m_free;
  static const Texts m_ok;
  static const Texts m_rules;
  static const Texts m_rate;
  static const Texts m_close;
  static const Texts m_nxt;
  static const Texts m_reset;
  static const Texts ourgame;
  static const Texts m_helpText;
  static const Texts m_rateInvitationStart;
  static const Texts m_eraseWarning;
  // Shown while progress cannot be written.
  static const Texts m_notSaved;
  // The entry of a label for the current language; none (empty) while no language is chosen.
  static const std::u16string& Text(const Texts& label);

  // The entry of a coin table for LevelIndex; levels past the table take its last entry.
  static int32_t CoinLookup(const std::array<int32_t, 16>& table);

  // Stage start 4, 8, 12, 16 to picture 1..4; anything else, 0 included, to 0.
  static int32_t PlusIm(int32_t num1);

  // The code units of word with one blank between neighbours.
  static std::u16string StringEmpty(const std::u16string& word);
};
