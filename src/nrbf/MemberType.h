#pragma once
#include <cstdint>
#include <string>

#include "nrbf/Enums.h"

namespace nrbf {

// How one member or array element is stored. Anything but Primitive is a record of its own.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // for Primitive and PrimitiveArray
  std::string className;                              // for SystemClass and Class
  int32_t libraryId = 0;                              // for Class

  static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
  static MemberType PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, 0};
  }
  static MemberType SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
  }
};

}  // namespace nrbf
