/*
 * Turns each record into little-endian bytes at the end of one growing buffer. Every write
 * reserves its space through Put and then fills it: short records go field by field, while those
 * of known size take one block and store at fixed offsets. Nothing checks that records form a
 * valid stream, so ids, counts and the values owed after a class or array header are up to the
 * caller.
 */
#include "nrbf/Writer.h"

#include <algorithm>
#include <cstring>

namespace nrbf {
namespace {

// Shifts instead of copying memory, so the bytes are the same on any host: 258 gives 02 01 00 00,
// and -2 gives FE FF FF FF.
void Store(uint8_t* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  at[0] = static_cast<uint8_t>(bits);
  at[1] = static_cast<uint8_t>(bits >> 8);
  at[2] = static_cast<uint8_t>(bits >> 16);
  at[3] = static_cast<uint8_t>(bits >> 24);
}

}  // namespace

// The pointer holds only until the next Put, which may move the buffer.
uint8_t* Writer::Put(size_t size) {
  if (m_bytes.size() - m_used < size) {
    // Taking at least the full capacity uses reserved room without reallocating, and doubling
    // keeps many small writes cheap. The last term covers a block larger than both.
    m_bytes.resize(std::max({m_bytes.capacity(), 2 * m_bytes.size(), m_used + size}));
  }
  uint8_t* at = m_bytes.data() + m_used;
  m_used += size;
  return at;
}

void Writer::Append(const uint8_t* bytes, size_t size) {
  // An empty view may have a null pointer, which memcpy must not get even for zero bytes.
  if (size != 0) std::memcpy(Put(size), bytes, size);
}

const std::vector<uint8_t>& Writer::Bytes() {
  // Cuts off the spare room but keeps the capacity, so writing can go on afterwards.
  m_bytes.resize(m_used);
  return m_bytes;
}

std::vector<uint8_t> Writer::Take() {
  m_bytes.resize(m_used);
  m_used = 0;
  return std::move(m_bytes);
}

void Writer::Int32(int32_t value) {
  Store(Put(4), value);
}

void Writer::Boolean(bool value) {
  Byte(value ? 1 : 0);
}

void Writer::String(std::string_view text) {
  // Length in bytes, seven bits a byte, low bits first.
  uint8_t prefix[5];
  size_t used = 0;
  auto length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    // The high bit says another byte follows. A length of 300 gives AC, then 02; 32 bits need at
    // most five such bytes.
    prefix[used++] = static_cast<uint8_t>(length | 0x80);
    length >>= 7;
  }
  prefix[used++] = static_cast<uint8_t>(length);
  Append(prefix, used);
  Append(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void Writer::SerializedStreamHeader(int32_t rootId, int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);  // major version
  Int32(0);  // minor version
}

void Writer::BinaryLibrary(int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void Writer::ClassInfo(int32_t objectId, std::string_view name,
                       std::span<const std::string_view> memberNames) {
  Int32(objectId);
  String(name);
  // The only member count in the record, so the member types written after it must be just as
  // many.
  Int32(static_cast<int32_t>(memberNames.size()));
  for (std::string_view member : memberNames) String(member);
}

// Writes what the type byte alone leaves open; strings, objects and their arrays need nothing
// more.
void Writer::AdditionalInfo(const MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      Byte(static_cast<uint8_t>(type.primitiveType));
      break;
    case BinaryType::SystemClass:
      String(type.className);
      break;
    case BinaryType::Class:
      String(type.className);
      Int32(type.libraryId);
      break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
  }
}

void Writer::MemberTypeInfo(std::span<const MemberType> memberTypes) {
  // Two passes, since the format wants all type bytes before the first additional info. An Int32
  // member and a string member give Primitive, String, then the Int32 code.
  for (const MemberType& type : memberTypes) Byte(static_cast<uint8_t>(type.binaryType));
  for (const MemberType& type : memberTypes) AdditionalInfo(type);
}

void Writer::ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                      std::span<const std::string_view> memberNames,
                                      std::span<const MemberType> memberTypes, int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  ClassInfo(objectId, name, memberNames);
  MemberTypeInfo(memberTypes);
  Int32(libraryId);
}

void Writer::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                            std::span<const std::string_view> memberNames,
                                            std::span<const MemberType> memberTypes) {
  Record(RecordType::SystemClassWithMembersAndTypes);
  ClassInfo(objectId, name, memberNames);
  MemberTypeInfo(memberTypes);
}

// Reuses the class layout of the earlier object metadataId, so no names or types are repeated.
void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
  uint8_t* out = Put(9);
  out[0] = static_cast<uint8_t>(RecordType::ClassWithId);
  Store(out + 1, objectId);
  Store(out + 5, metadataId);
}

void Writer::ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values) {
  // Ten header bytes, then four for each value: three values take 22 bytes in one block.
  uint8_t* out = Put(10 + values.size() * 4);
  out[0] = static_cast<uint8_t>(RecordType::ArraySinglePrimitive);
  Store(out + 1, objectId);
  Store(out + 5, static_cast<int32_t>(values.size()));
  out[9] = static_cast<uint8_t>(PrimitiveType::Int32);
  out += 10;
  for (int32_t value : values) {
    Store(out, value);
    out += 4;
  }
}

void Writer::BinaryArraySingle(int32_t objectId, int32_t length, const MemberType& elementType) {
  Record(RecordType::BinaryArray);
  Int32(objectId);
  Byte(static_cast<uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<uint8_t>(elementType.binaryType));
  AdditionalInfo(elementType);
}

void Writer::MemberReference(int32_t idRef) {
  uint8_t* out = Put(5);
  out[0] = static_cast<uint8_t>(RecordType::MemberReference);
  Store(out + 1, idRef);
}

void Writer::ObjectNull() {
  Record(RecordType::ObjectNull);
}

void Writer::MessageEnd() {
  Record(RecordType::MessageEnd);
}

}  // namespace nrbf
