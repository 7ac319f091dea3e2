#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/SaveValue.h"

// The form of the progress record that goes into the save file, and the file's byte format.
// Fields in the file's member order, which differs from SaveValue in the last four.
class SavesValuesData {
 public:
  SavesValuesData() = default;
  // Copies lanindex, coins, sound, rate and the six arrays of the record.
  explicit SavesValuesData(const SaveValue& saveVal);

  int32_t lanindex = 0;
  int32_t coins = 0;
  bool sound = false;
  bool rate = false;
  SaveValue::Counts progress_ended_levels{};
  SaveValue::Counts etap{};
  SaveValue::Lists indexSolvedWords;
  SaveValue::Lists smallhint;
  SaveValue::Lists dopsmall;
  SaveValue::Lists bighint;

  // The whole save file for this record.
  std::vector<uint8_t> Encode() const;

  enum class Outcome {
    Loaded,     // `out` holds the record
    OtherRoot,  // a well-formed stream whose root is not a SavesValuesData
    Broken,     // not a readable stream of this shape; `error` says why
  };
  // Reads a save file written by us or by the .NET binary formatter, in either type style.
  static Outcome Decode(std::span<const uint8_t> bytes, SavesValuesData& out, std::string& error);

  friend bool operator==(const SavesValuesData&, const SavesValuesData&) = default;
};
