#include "nrbf/Writer.h"

namespace nrbf {

void Writer::Int32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
}

void Writer::Boolean(bool value) {
  Byte(value ? 1 : 0);
}

void Writer::String(std::string_view text) {
  // Length in bytes, seven bits a byte, low bits first.
  auto length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    Byte(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<uint8_t>(length));
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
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
  Int32(static_cast<int32_t>(memberNames.size()));
  for (std::string_view member : memberNames) String(member);
}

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

void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
  Record(RecordType::ClassWithId);
  Int32(objectId);
  Int32(metadataId);
}

void Writer::ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(static_cast<int32_t>(values.size()));
  Byte(static_cast<uint8_t>(PrimitiveType::Int32));
  const size_t start = m_bytes.size();
  m_bytes.resize(start + values.size() * 4);
  uint8_t* out = m_bytes.data() + start;
  for (int32_t value : values) {
    const auto bits = static_cast<uint32_t>(value);
    *out++ = static_cast<uint8_t>(bits);
    *out++ = static_cast<uint8_t>(bits >> 8);
    *out++ = static_cast<uint8_t>(bits >> 16);
    *out++ = static_cast<uint8_t>(bits >> 24);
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
  Record(RecordType::MemberReference);
  Int32(idRef);
}

void Writer::ObjectNull() {
  Record(RecordType::ObjectNull);
}

void Writer::MessageEnd() {
  Record(RecordType::MessageEnd);
}

}  // namespace nrbf
