#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A parsed JSON document: enough of JSON for the save inspector, all of its syntax.
class JsonValue {
 public:
  enum class Kind { Null, Boolean, Number, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::string number;  // the literal as written, so integers can be checked exactly
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in document order, repeats kept

  // The document, or none with `error` saying what is wrong and where.
  static std::optional<JsonValue> Parse(std::string_view document, std::string& error);

  // Arrays and objects may nest this deep.
  static constexpr int kMaxDepth = 64;
};
