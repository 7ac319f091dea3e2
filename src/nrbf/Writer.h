#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "nrbf/Enums.h"
#include "nrbf/MemberType.h"

namespace nrbf {

// Appends records of the binary format to a byte buffer. The caller decides which records come
// in which order; each call writes one record, or one bare member value.
class Writer {
 public:
  void SerializedStreamHeader(int32_t rootId, int32_t headerId);
  void BinaryLibrary(int32_t libraryId, std::string_view name);
  // Class records with member types; the member values follow as separate calls.
  void ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                std::span<const std::string_view> memberNames,
                                std::span<const MemberType> memberTypes, int32_t libraryId);
  void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                      std::span<const std::string_view> memberNames,
                                      std::span<const MemberType> memberTypes);
  void ClassWithId(int32_t objectId, int32_t metadataId);
  void ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values);
  // A single-dimension array of elements of one type; the elements follow as records.
  void BinaryArraySingle(int32_t objectId, int32_t length, const MemberType& elementType);
  void MemberReference(int32_t idRef);
  void ObjectNull();
  void MessageEnd();

  // Bare values of primitive members whose type the class record states.
  void Int32(int32_t value);
  void Boolean(bool value);

  // What was written so far; Take leaves the writer empty.
  const std::vector<uint8_t>& Bytes();
  std::vector<uint8_t> Take();
  void Reserve(size_t bytes) { m_bytes.reserve(bytes); }

 private:
  // The next `size` bytes of the stream, to be filled by the caller.
  uint8_t* Put(size_t size);
  void Append(const uint8_t* bytes, size_t size);
  void Byte(uint8_t value) { *Put(1) = value; }
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void String(std::string_view text);
  void ClassInfo(int32_t objectId, std::string_view name,
                 std::span<const std::string_view> memberNames);
  void MemberTypeInfo(std::span<const MemberType> memberTypes);
  void AdditionalInfo(const MemberType& type);

  std::vector<uint8_t> m_bytes;  // the first m_used bytes are the stream; the rest is room
  size_t m_used = 0;
};

}  // namespace nrbf
