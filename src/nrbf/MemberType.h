#pragma once
#include <cstdint>
#include <string_view>

#include "nrbf/Enums.h"

namespace nrbf {

// How one member or array element is stored. Anything but Primitive is a record of its own.
// The class name is a view: into the graph for what the reader read, into the caller's text
// for what the writer writes.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // for Primitive and PrimitiveArray
  int32_t libraryId = 0;                              // for Class
  std::string_view className;                         // for SystemClass and Class

  static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, 0, {}}; }
  static MemberType PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, 0, {}};
  }
  static MemberType SystemClass(std::string_view name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, 0, name};
  }
};

}  // namespace nrbf
