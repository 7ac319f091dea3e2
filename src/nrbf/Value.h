#pragma once
#include <cstdint>
#include <optional>

#include "nrbf/Enums.h"

namespace nrbf {

// One member or array element as read: null, a primitive, or a reference to an object by id.
// Objects written in place get their own id, so they too are references here.
class Value {
 public:
  enum class Kind : uint8_t { Null, Primitive, Reference };

  Value() : Value(Kind::Null, PrimitiveType::Null, 0) {}
  static Value Null() { return Value(Kind::Null, PrimitiveType::Null, 0); }
  static Value Reference(int32_t id) {
    return Value(Kind::Reference, PrimitiveType::Null, static_cast<uint32_t>(id));
  }
  // bits: the value widened to 64 bits (signed types sign-extended, floats as their bit
  // pattern); for Char and Decimal the index of the text in the graph's text table.
  static Value Primitive(PrimitiveType type, uint64_t bits) {
    return Value(Kind::Primitive, type, bits);
  }

  bool IsNull() const { return m_kind == Kind::Null; }
  bool IsReference() const { return m_kind == Kind::Reference; }
  int32_t ReferenceId() const { return static_cast<int32_t>(static_cast<uint32_t>(m_bits)); }

  std::optional<int32_t> AsInt32() const {
    if (m_kind != Kind::Primitive || m_type != PrimitiveType::Int32) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(m_bits));
  }
  std::optional<bool> AsBoolean() const {
    if (m_kind != Kind::Primitive || m_type != PrimitiveType::Boolean) return std::nullopt;
    return m_bits != 0;
  }

 private:
  Value(Kind kind, PrimitiveType type, uint64_t bits) : m_kind(kind), m_type(type), m_bits(bits) {}

  Kind m_kind;
  PrimitiveType m_type;
  uint64_t m_bits;
};

}  // namespace nrbf
