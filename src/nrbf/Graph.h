#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/ClassInfo.h"
#include "nrbf/MemberType.h"
#include "nrbf/Object.h"
#include "nrbf/Value.h"

namespace nrbf {

// One stream as read: its objects by id in stream order, its libraries by id, and the root's
// id. Every reference in it names an object of the graph (the reader checks that). Every view
// in it points into its own storage, so a graph may be moved but not copied.
struct Graph {
  Graph() = default;
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  int32_t rootId = 0;
  int32_t headerId = 0;
  std::vector<std::pair<int32_t, Object>> objects;
  std::unordered_map<int32_t, std::string_view> libraries;
  std::vector<std::string_view> texts;  // Char and Decimal values

  const Object* Find(int32_t id) const;
  // 1 + the index in `objects` of the object with that id; 0 when there is none.
  uint32_t Slot(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  // The object a reference value names; nullptr for null and primitive values.
  const Object* Resolve(const Value& value) const;

  // The storage behind the views, filled by the reader.
  std::vector<uint8_t> bytes;  // the stream itself: strings and primitive arrays point here
  std::vector<Value> values;
  std::vector<ClassInfo> classes;
  std::vector<std::string_view> memberNames;
  std::vector<MemberType> memberTypes;
  std::vector<int32_t> lengths;
  // Object ids to 1 + their index in `objects`: small positive ids through a table, others
  // through a map.
  std::vector<uint32_t> denseIds;
  std::unordered_map<int32_t, uint32_t> sparseIds;
};

}  // namespace nrbf
