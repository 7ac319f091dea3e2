#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "nrbf/ClassInfo.h"
#include "nrbf/Enums.h"
#include "nrbf/MemberType.h"
#include "nrbf/Value.h"

namespace nrbf {

// An object of the stream: a class instance, an array or a string. Views into the graph that
// holds it.
struct Object {
  enum class Kind : uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  RecordType record = RecordType::ObjectNull;           // the record it was read from
  BinaryArrayType arrayType = BinaryArrayType::Single;  // Array
  int32_t id = 0;

  const ClassInfo* classInfo = nullptr;  // Class

  std::span<const int32_t> lengths;  // Array: one per dimension
  MemberType elementType;            // Array

  // Class: one per member, in member order. Array: the elements, except in an array of a
  // fixed-size primitive type, whose elements stay as the stream stores them, in `raw`.
  std::span<const Value> values;
  std::span<const uint8_t> raw;  // little-endian, elementType.primitiveType each
  std::string_view text;         // String

  // An array kept as the stream stores it, in `raw` rather than `values`.
  bool Raw() const;
  // Array: the number of elements, and element i however it is stored.
  size_t Length() const;
  Value Element(size_t i) const;
  // Array: all elements as Int32, or false when any element is something else.
  bool Int32s(std::vector<int32_t>& out) const;
};

}  // namespace nrbf
