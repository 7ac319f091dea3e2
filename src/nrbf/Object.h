#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nrbf/ClassInfo.h"
#include "nrbf/Enums.h"
#include "nrbf/MemberType.h"
#include "nrbf/Value.h"

namespace nrbf {

// An object of the stream: a class instance, an array or a string.
struct Object {
  enum class Kind : uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  RecordType record = RecordType::ObjectNull;  // the record it was read from
  int32_t id = 0;

  std::shared_ptr<const ClassInfo> classInfo;  // Class

  BinaryArrayType arrayType = BinaryArrayType::Single;  // Array
  std::vector<int32_t> lengths;                         // Array: one per dimension
  MemberType elementType;                               // Array

  std::vector<Value> values;  // Class: one per member, in member order; Array: the elements
  std::string text;           // String
};

}  // namespace nrbf
