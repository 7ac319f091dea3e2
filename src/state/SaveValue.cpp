#include "state/SaveValue.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "base/TextOps.h"
#include "engine/Log.h"
#include "state/SavesValuesData.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"

namespace {

// Sums of coins and counts wrap around modulo 2^32: they are Int32 in the file, and a sum past
// the range is never undefined.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

SaveValue::SaveValue() : lanindex(-1), sound(true), rate(false) {
  progress_ended_levels.fill(0);
  etap.fill(0);
  // Each dopsmall list starts with one zero per word of a level, the same state DeleteProgress
  // restores for the next level.
  for (IntList& list : dopsmall) {
    for (int32_t word = 0; word < Translation::kWordsPerLevel; ++word) list.Add(0);
  }
  coins = 210;
}

void SaveValue::LoadSave() {
  // Without the record the reader has logged why, and this one keeps what it holds. Assigning
  // from the record reuses the lists' storage: the level select loads it for every button.
  SavesXMLLogic::LoadSave([this](const SavesValuesData& stored) {
    lanindex = stored.lanindex;
    coins = stored.coins;
    sound = stored.sound;
    rate = stored.rate;
    progress_ended_levels = stored.progress_ended_levels;
    // No level is completed fewer than no times: any program may have written the file.
    for (int32_t& count : progress_ended_levels) count = std::max(count, 0);
    etap = stored.etap;
    indexSolvedWords = stored.indexSolvedWords;
    bighint = stored.bighint;
    smallhint = stored.smallhint;
    dopsmall = stored.dopsmall;
  });
}

void SaveValue::ValueSave() {
  SavesXMLLogic::SavesValues(*this);
}

void SaveValue::DeleteProgress() {
  LoadSave();
  const int32_t language = Translation::languageindex;
  // Language is checked after the load but before any change, so a bad index leaves the file as it
  // was.
  if (language < 0 || language >= Translation::kLanguages) {
    engine::Log::Error("DeleteProgress: no language " + std::to_string(language));
    return;
  }
  const auto k = static_cast<size_t>(language);
  progress_ended_levels[k] = WrappingAdd(progress_ended_levels[k], 1);
  indexSolvedWords[k].Clear();
  bighint[k].Clear();
  smallhint[k].Clear();
  // Clear keeps the capacity, so the zeros added below reuse the existing entries.
  dopsmall[k].Clear();
  etap[k] = 0;
  for (int32_t word = 0; word < Translation::kWordsPerLevel; ++word) dopsmall[k].Add(0);
  ValueSave();
}

std::u16string SaveValue::ShowCoins() {
  LoadSave();
  return DecimalText(coins);
}

void SaveValue::PlusCoins(int32_t coi) {
  LoadSave();
  coins = WrappingAdd(coins, coi);
  ValueSave();
}

void SaveValue::MinusCoins(int32_t coi) {
  LoadSave();
  // Negated as unsigned, because -coi would overflow for -2147483648. For coi 10 this adds
  // 4294967286, which modulo 2^32 takes 10 away.
  coins = WrappingAdd(coins, static_cast<int32_t>(0u - static_cast<uint32_t>(coi)));
  ValueSave();
}
