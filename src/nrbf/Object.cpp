/*
 * Gives arrays one interface over two storages: packed stream bytes or Value entries. Raw decides
 * which one applies, and Length, Element and Int32s follow it.
 */
#include "nrbf/Object.h"

#include <bit>
#include <cstring>

#include "nrbf/Primitives.h"

namespace nrbf {

bool Object::Raw() const {
  // Char and Decimal have a FixedSize of 0, so their arrays are kept in values and never divide by
  // zero in Length.
  return kind == Kind::Array && elementType.binaryType == BinaryType::Primitive &&
         FixedSize(elementType.primitiveType) != 0;
}

size_t Object::Length() const {
  return Raw() ? raw.size() / FixedSize(elementType.primitiveType) : values.size();
}

Value Object::Element(size_t i) const {
  if (!Raw()) return values[i];
  const PrimitiveType type = elementType.primitiveType;
  return Value::Primitive(type, FixedBits(type, raw.data() + i * FixedSize(type)));
}

bool Object::Int32s(std::vector<int32_t>& out) const {
  out.clear();
  if (kind != Kind::Array) return false;
  if (Raw()) {
    // An empty array of another type has no element that could fail, so it converts to an empty
    // list.
    if (elementType.primitiveType != PrimitiveType::Int32) return raw.empty();
    out.resize(raw.size() / 4);
    if constexpr (std::endian::native == std::endian::little) {
      if (!out.empty()) std::memcpy(out.data(), raw.data(), raw.size());
    } else {
      for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<int32_t>(LoadU32(raw.data() + 4 * i));
      }
    }
    return true;
  }
  out.reserve(values.size());
  for (const Value& value : values) {
    const std::optional<int32_t> number = value.AsInt32();
    if (!number) return false;
    out.push_back(*number);
  }
  return true;
}

}  // namespace nrbf
