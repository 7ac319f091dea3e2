/*
 * Resolves weak references through one table of slots, each with a generation that changes
 * whenever an object claims it. A handle records slot and generation, so after Release and a new
 * Claim the old handle no longer matches and yields null.
 */
#include "engine/Handle.h"

#include <vector>

#include "engine/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// Handles store indexes, not pointers, since growing the vector can move the slots.
struct Slots {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};

Slots& Table() {
  static Slots table;
  return table;
}

}  // namespace

uint32_t Handle::Claim(Object* object) {
  Slots& table = Table();
  uint32_t slot;
  if (table.free.empty()) {
    slot = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  } else {
    slot = table.free.back();
    table.free.pop_back();
  }
  Slot& s = table.slots[slot];
  s.object = object;
  if (++s.generation == 0) s.generation = 1;  // 0 stays the empty handle's
  return slot;
}

void Handle::Release(uint32_t slot) {
  Slots& table = Table();
  // The generation stays, so the next claim of this slot moves past it.
  table.slots[slot].object = nullptr;
  table.free.push_back(slot);
}

Handle::Handle(const Object& object)
    : m_slot(object.m_handleSlot), m_generation(Table().slots[m_slot].generation) {}

Object* Handle::Get() const {
  if (m_generation == 0) return nullptr;
  const Slot& s = Table().slots[m_slot];
  if (s.generation != m_generation || !s.object || s.object->DestroyPending()) return nullptr;
  return s.object;
}

}  // namespace engine
