#pragma once
#include <cstdint>

#include "state/SaveValue.h"

// The record the save benchmarks use: halfway through a level in every language, with hints
// taken and levels behind.
inline SaveValue FullRecord() {
  SaveValue record;
  record.lanindex = 2;
  record.coins = 4321;
  for (int32_t k = 0; k < Translation::kLanguages; ++k) {
    const auto i = static_cast<size_t>(k);
    record.progress_ended_levels[i] = 5 + k;
    record.etap[i] = 8;
    for (int32_t word = 0; word < 10; ++word) {
      record.indexSolvedWords[i].Add(word);
      record.dopsmall[i].Set(word, -1);
    }
    for (int32_t word = 10; word < 13; ++word) record.smallhint[i].Add(word);
    for (int32_t word = 13; word < 15; ++word) {
      record.bighint[i].Add(word);
      record.smallhint[i].Add(word);
      record.dopsmall[i].Set(word, -1);
    }
    record.dopsmall[i].Set(10, 1);
  }
  return record;
}
