#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "state/IntList.h"
#include "state/Translation.h"

// The progress record: a component's own working copy of the save file, which is the one shared
// truth. Call LoadSave before reading a field; to change fields, LoadSave, change, ValueSave.
class SaveValue {
 public:
  using Counts = std::array<int32_t, Translation::kLanguages>;
  using Lists = std::array<IntList, Translation::kLanguages>;

  SaveValue();

  int32_t lanindex;  // -1: no language chosen yet
  int32_t coins;
  bool sound;
  bool rate;
  Counts progress_ended_levels;
  Counts etap;
  Lists indexSolvedWords;
  Lists bighint;
  Lists smallhint;
  Lists dopsmall;

  // Refreshes every field from the file; with no readable record there, keeps the current values.
  // A negative count of completed levels is read as 0.
  void LoadSave();
  void ValueSave();
  // Closes the completed level of the current language and opens the next.
  void DeleteProgress();
  std::u16string ShowCoins();
  void PlusCoins(int32_t coi);
  void MinusCoins(int32_t coi);

  friend bool operator==(const SaveValue&, const SaveValue&) = default;
};
