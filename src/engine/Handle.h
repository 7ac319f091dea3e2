#pragma once
#include <cstdint>

namespace engine {

class Object;

// A weak reference to an object, for what a scene wires into components: it resolves to the
// object until the object is destroyed (from the moment Destroy is called), and to none after,
// even when a new object takes the memory or the slot. Main thread only, as objects are.
class Handle {
 public:
  Handle() = default;
  explicit Handle(const Object& object);

  Object* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Handle&, const Handle&) = default;

 private:
  friend class Object;
  // The slot an object holds while it lives; its generation counts the objects that held it.
  static uint32_t Claim(Object* object);
  static void Release(uint32_t slot);

  uint32_t m_slot = 0;
  uint32_t m_generation = 0;  // 0: none
};

}  // namespace engine
