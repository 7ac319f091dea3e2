#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "state/SavesValuesData.h"

// The JSON form of a save record that pictile-save prints and reads: one object with the ten
// fields of the save file under their names in the file.
class SaveJson {
 public:
  static std::string Print(const SavesValuesData& record);
  // The record the text holds. None, with `error` saying what and where, when the text is not
  // JSON or nests deeper than kMaxDepth (found while parsing, before anything is built), or when
  // a field is missing, repeated, unknown, of the wrong type, or holds a value the game cannot
  // hold.
  static std::optional<SavesValuesData> Read(std::string_view text, std::string& error);

  static constexpr int kMaxDepth = 64;  // arrays and objects nested in one another
};
