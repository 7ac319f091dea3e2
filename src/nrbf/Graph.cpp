#include "nrbf/Graph.h"

namespace nrbf {

const Object* Graph::Find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const Object* Graph::Resolve(const Value& value) const {
  return value.IsReference() ? Find(value.ReferenceId()) : nullptr;
}

}  // namespace nrbf
