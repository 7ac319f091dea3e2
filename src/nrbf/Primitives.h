#pragma once
#include <cstddef>
#include <cstdint>

#include "nrbf/Enums.h"

namespace nrbf {

// Bytes one value of the type takes in the stream; 0 for Char and Decimal, whose size varies,
// and for Null and String, which hold no value.
constexpr size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      break;
  }
  return 0;
}

inline uint32_t LoadU16(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8;
}
inline uint32_t LoadU32(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}
inline uint64_t LoadU64(const uint8_t* at) {
  return uint64_t{LoadU32(at)} | uint64_t{LoadU32(at + 4)} << 32;
}

// A value of a fixed-size type as Value holds it: widened to 64 bits, signed types
// sign-extended, Boolean as 0 or 1, floats as their bit pattern. 0 for other types.
inline uint64_t FixedBits(PrimitiveType type, const uint8_t* at) {
  switch (type) {
    case PrimitiveType::Boolean:
      return at[0] != 0 ? 1 : 0;
    case PrimitiveType::Byte:
      return at[0];
    case PrimitiveType::SByte:
      return static_cast<uint64_t>(int64_t{static_cast<int8_t>(at[0])});
    case PrimitiveType::Int16:
      return static_cast<uint64_t>(int64_t{static_cast<int16_t>(LoadU16(at))});
    case PrimitiveType::UInt16:
      return LoadU16(at);
    case PrimitiveType::Int32:
      return static_cast<uint64_t>(int64_t{static_cast<int32_t>(LoadU32(at))});
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return LoadU32(at);
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return LoadU64(at);
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      break;
  }
  return 0;
}

}  // namespace nrbf
