#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "nrbf/Object.h"
#include "nrbf/Value.h"

namespace nrbf {

// One stream as read: its objects by id, its libraries by id, and the root's id. Every
// reference in it names an object of the graph (the reader checks that).
struct Graph {
  int32_t rootId = 0;
  int32_t headerId = 0;
  std::unordered_map<int32_t, Object> objects;
  std::unordered_map<int32_t, std::string> libraries;
  std::vector<std::string> texts;  // Char and Decimal values

  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  // The object a reference value names; nullptr for null and primitive values.
  const Object* Resolve(const Value& value) const;
};

}  // namespace nrbf
