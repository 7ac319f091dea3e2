#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "nrbf/MemberType.h"

namespace nrbf {

// The metadata of a class record, shared with the ClassWithId records that reuse it. Views into
// the graph that holds it.
struct ClassInfo {
  std::string_view name;
  std::span<const std::string_view> memberNames;
  // One per member. Records without member types get them from the reader's caller: a bare
  // primitive where it knows the shape, otherwise Object (a record follows).
  std::span<const MemberType> memberTypes;
  int32_t libraryId = 0;  // 0 for system classes
  bool system = false;
  bool hasMemberTypes = false;
};

}  // namespace nrbf
