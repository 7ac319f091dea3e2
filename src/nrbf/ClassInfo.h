#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nrbf/MemberType.h"

namespace nrbf {

// The metadata of a class record, shared with the ClassWithId records that reuse it.
struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  // One per member. Records without member types get them from the reader's caller: a bare
  // primitive where it knows the shape, otherwise Object (a record follows).
  std::vector<MemberType> memberTypes;
  int32_t libraryId = 0;  // 0 for system classes
  bool system = false;
  bool hasMemberTypes = false;
};

}  // namespace nrbf
