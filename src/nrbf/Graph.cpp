/*
 * Looks up objects by id, going from id to one-based slot to entry, so that 0, which also fills
 * unused table entries, can mean absent.
 */
#include "nrbf/Graph.h"

namespace nrbf {

uint32_t Graph::Slot(int32_t id) const {
  if (id > 0 && static_cast<size_t>(id) < denseIds.size()) return denseIds[static_cast<size_t>(id)];
  if (sparseIds.empty()) return 0;
  auto it = sparseIds.find(id);
  return it == sparseIds.end() ? 0 : it->second;
}

const Object* Graph::Find(int32_t id) const {
  const uint32_t slot = Slot(id);
  return slot == 0 ? nullptr : &objects[slot - 1].second;
}

const Object* Graph::Resolve(const Value& value) const {
  return value.IsReference() ? Find(value.ReferenceId()) : nullptr;
}

}  // namespace nrbf
