#pragma once
// Records for the save tests, and the one-line form of a record that the save fixtures and the
// .NET checker print.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "state/SavesValuesData.h"

namespace savetest {

inline std::string Join(std::span<const int32_t> values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  return out + "]";
}

inline std::string Join(const SaveValue::Lists& lists) {
  std::string out = "[";
  for (size_t k = 0; k < lists.size(); ++k) {
    if (k) out += ',';
    out += Join(lists[k].Values());
  }
  return out + "]";
}

inline std::string CanonicalLine(const SavesValuesData& d) {
  return "lanindex=" + std::to_string(d.lanindex) + " coins=" + std::to_string(d.coins) +
         " sound=" + (d.sound ? "true" : "false") + " rate=" + (d.rate ? "true" : "false") +
         " progress_ended_levels=" + Join(d.progress_ended_levels) + " etap=" + Join(d.etap) +
         " indexSolvedWords=" + Join(d.indexSolvedWords) + " smallhint=" + Join(d.smallhint) +
         " dopsmall=" + Join(d.dopsmall) + " bighint=" + Join(d.bighint);
}

inline std::vector<uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadLine(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// A record with progress in every language: lists of several lengths, one grown past its
// first capacity, cleared lists that keep their capacity, and extreme numbers.
inline SaveValue FullRecord() {
  SaveValue r;
  r.lanindex = 4;
  r.coins = 123456;
  r.sound = false;
  r.rate = true;
  for (int32_t k = 0; k < Translation::kLanguages; ++k) {
    const auto i = static_cast<size_t>(k);
    r.progress_ended_levels[i] = 10 * k + 3;
    r.etap[i] = 4 * (k % 5);
    for (int32_t w = 0; w <= k + 2; ++w) r.indexSolvedWords[i].Add((w * 7 + k) % 20);
    r.smallhint[i].Add(k);
    r.smallhint[i].Add(19 - k);
    if (k % 2 == 0) r.bighint[i].Add(k + 1);
    for (int32_t w = 0; w <= k + 2; ++w) r.dopsmall[i].Set((w * 7 + k) % 20, -1);
    r.dopsmall[i].Set(19, k);
  }
  r.bighint[1].Add(5);
  r.bighint[1].Clear();  // empty, but with an items array of 4
  r.progress_ended_levels[6] = INT32_MAX;
  r.etap[5] = INT32_MIN;
  return r;
}

// English with five words solved, kept in a list grown to capacity 8 (an items array of 8).
inline SaveValue ListWithSpareCapacity() {
  SaveValue r;
  r.indexSolvedWords[0] = IntList::WithCapacity(8);
  for (int32_t word : {4, 0, 2, 1, 3}) r.indexSolvedWords[0].Add(word);
  return r;
}

// Numbers at the ends of their range where the record holds any Int32.
inline SaveValue Extremes() {
  SaveValue r;
  r.lanindex = INT32_MIN;
  r.coins = INT32_MAX;
  r.sound = false;
  r.rate = true;
  r.etap.fill(-1);
  r.smallhint[6] = {INT32_MIN, INT32_MAX, 0};
  return r;
}

struct NamedRecord {
  const char* name;
  SaveValue record;
};
// The records each way through the save file is tried on.
inline std::vector<NamedRecord> SampleRecords() {
  return {{"new record", SaveValue()},
          {"progress in every language", FullRecord()},
          {"5 values in a list of capacity 8", ListWithSpareCapacity()},
          {"extreme numbers", Extremes()}};
}

}  // namespace savetest
