#include "nrbf/Reader.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nrbf {
namespace {

// Unwinds a failed read to Reader::Read, which turns it into a Result.
struct Failure {
  std::string what;
  size_t offset;
};

constexpr int32_t kMaxRank = 32;  // the most dimensions .NET gives an array
// Values beyond one a byte: a short run of nulls can stand for several values.
constexpr uint64_t kValueSlack = 256;

bool ValidUtf8(const uint8_t* text, size_t size) {
  static constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  size_t i = 0;
  while (i < size) {
    const uint8_t lead = text[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    uint32_t code;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (size - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((text[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (text[i + k] & 0x3F);
    }
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool IsObjectRecord(RecordType type) {
  switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// The fewest bytes one value of the type takes.
uint64_t SmallestSize(PrimitiveType type) {
  switch (type) {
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
    default:
      return 1;  // Boolean, Byte, SByte, Char, Decimal
  }
}

uint64_t SignExtend(uint64_t bits, int width) {
  const uint64_t sign = uint64_t{1} << (width - 1);
  return (bits ^ sign) - sign;
}

class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, const Reader::BareMember& bareMember)
      : m_bytes(bytes), m_bareMember(bareMember), m_valuesLeft(bytes.size() + kValueSlack) {
    m_graph.objects.reserve(64);  // a save file holds about 45 objects
  }

  Graph Run();
  size_t Offset() const { return m_pos; }

 private:
  // A value record: one value, or a run of `nulls` nulls.
  struct Item {
    Value value;
    uint64_t nulls;
  };

  [[noreturn]] void Fail(std::string what) const { throw Failure{std::move(what), m_pos}; }
  size_t Remaining() const { return m_bytes.size() - m_pos; }
  void Need(uint64_t size) const {
    if (size > Remaining()) {
      Fail("truncated: " + std::to_string(size) + " bytes needed, " + std::to_string(Remaining()) +
           " left");
    }
  }
  uint8_t U8() {
    Need(1);
    return m_bytes[m_pos++];
  }
  uint64_t Fixed(int size) {
    Need(size);
    uint64_t bits = 0;
    for (int i = 0; i < size; ++i) bits |= uint64_t{m_bytes[m_pos + i]} << (8 * i);
    m_pos += size;
    return bits;
  }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Fixed(4))); }
  int32_t Count(const char* what) {
    const int32_t count = I32();
    if (count < 0) Fail(std::string("negative ") + what + " " + std::to_string(count));
    return count;
  }
  int32_t Id(const char* what) {
    const int32_t id = I32();
    if (id == 0) Fail(std::string(what) + " 0");
    return id;
  }
  // Every value read is paid for here, before anything is allocated for it.
  void Spend(uint64_t values) {
    if (values > m_valuesLeft) {
      Fail(std::to_string(values) + " values claimed, more than the stream can hold");
    }
    m_valuesLeft -= values;
  }

  std::string String();
  std::string Utf8Char();
  uint64_t AddText(std::string text);
  RecordType RecordByte();
  BinaryType BinaryTypeByte();
  PrimitiveType PrimitiveTypeByte();
  void RequireValueType(PrimitiveType type);
  void AdditionalInfo(MemberType& type);
  Value ReadPrimitive(PrimitiveType type);

  void ReadLibrary();
  std::shared_ptr<ClassInfo> ClassHeader(RecordType record, int32_t& id);
  Object& NewObject(int32_t id, Object::Kind kind, RecordType record);
  int32_t ReadObject(RecordType record, int depth);
  Item ReadValueRecord(int depth);
  template <typename TypeAt>
  void ReadValues(std::vector<Value>& out, uint64_t count, const TypeAt& typeAt, int depth);
  // A class object with the given metadata, its id registered as metadata for later records.
  int32_t ReadClassObject(int32_t id, std::shared_ptr<const ClassInfo> info, RecordType record,
                          int depth);

  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
  const Reader::BareMember& m_bareMember;
  uint64_t m_valuesLeft;
  Graph m_graph;
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> m_metadata;
};

std::string Parser::String() {
  // Byte length, seven bits a byte, low bits first, at most five bytes and 31 bits.
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    const uint8_t part = U8();
    if (i == 4 && (part & 0xF8) != 0) Fail("string length out of range");
    length |= uint32_t{part & 0x7Fu} << (7 * i);
    if ((part & 0x80) == 0) break;
  }
  Need(length);
  const uint8_t* start = m_bytes.data() + m_pos;
  if (!ValidUtf8(start, length)) Fail("string is not valid UTF-8");
  m_pos += length;
  return std::string(reinterpret_cast<const char*>(start), length);
}

std::string Parser::Utf8Char() {
  Need(1);
  const uint8_t lead = m_bytes[m_pos];
  const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
  Need(length);
  const uint8_t* start = m_bytes.data() + m_pos;
  if (!ValidUtf8(start, length)) Fail("Char is not valid UTF-8");
  m_pos += length;
  return std::string(reinterpret_cast<const char*>(start), length);
}

uint64_t Parser::AddText(std::string text) {
  m_graph.texts.push_back(std::move(text));
  return m_graph.texts.size() - 1;
}

RecordType Parser::RecordByte() {
  const uint8_t type = U8();
  if (type > 17 && type != 21 && type != 22) Fail("unknown record type " + std::to_string(type));
  return static_cast<RecordType>(type);
}

BinaryType Parser::BinaryTypeByte() {
  const uint8_t type = U8();
  if (type > 7) Fail("unknown binary type " + std::to_string(type));
  return static_cast<BinaryType>(type);
}

PrimitiveType Parser::PrimitiveTypeByte() {
  const uint8_t type = U8();
  if (type < 1 || type > 18 || type == 4) Fail("unknown primitive type " + std::to_string(type));
  return static_cast<PrimitiveType>(type);
}

void Parser::RequireValueType(PrimitiveType type) {
  if (type == PrimitiveType::Null || type == PrimitiveType::String) {
    Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot hold a value");
  }
}

void Parser::AdditionalInfo(MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      type.primitiveType = PrimitiveTypeByte();
      RequireValueType(type.primitiveType);
      break;
    case BinaryType::SystemClass:
      type.className = String();
      break;
    case BinaryType::Class:
      type.className = String();
      type.libraryId = I32();
      break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
  }
}

Value Parser::ReadPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return Value::Primitive(type, U8() != 0 ? 1 : 0);
    case PrimitiveType::Byte:
      return Value::Primitive(type, U8());
    case PrimitiveType::SByte:
      return Value::Primitive(type, SignExtend(U8(), 8));
    case PrimitiveType::Int16:
      return Value::Primitive(type, SignExtend(Fixed(2), 16));
    case PrimitiveType::UInt16:
      return Value::Primitive(type, Fixed(2));
    case PrimitiveType::Int32:
      return Value::Primitive(type, SignExtend(Fixed(4), 32));
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return Value::Primitive(type, Fixed(4));
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return Value::Primitive(type, Fixed(8));
    case PrimitiveType::Char:
      return Value::Primitive(type, AddText(Utf8Char()));
    case PrimitiveType::Decimal:
      return Value::Primitive(type, AddText(String()));
    case PrimitiveType::Null:
    case PrimitiveType::String:
      break;
  }
  Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot hold a value");
}

void Parser::ReadLibrary() {
  const int32_t id = Id("library id");
  std::string name = String();
  if (!m_graph.libraries.emplace(id, std::move(name)).second) {
    Fail("library id " + std::to_string(id) + " appears twice");
  }
}

std::shared_ptr<ClassInfo> Parser::ClassHeader(RecordType record, int32_t& id) {
  auto info = std::make_shared<ClassInfo>();
  info->system = record == RecordType::SystemClassWithMembers ||
                 record == RecordType::SystemClassWithMembersAndTypes;
  info->hasMemberTypes = record == RecordType::SystemClassWithMembersAndTypes ||
                         record == RecordType::ClassWithMembersAndTypes;
  id = Id("object id");
  info->name = String();
  const int32_t count = Count("member count");
  Need(static_cast<uint64_t>(count) * (info->hasMemberTypes ? 2 : 1));  // a name, a type byte
  info->memberNames.reserve(count);
  for (int32_t i = 0; i < count; ++i) info->memberNames.push_back(String());
  info->memberTypes.resize(count);
  if (info->hasMemberTypes) {
    for (MemberType& type : info->memberTypes) type.binaryType = BinaryTypeByte();
    for (MemberType& type : info->memberTypes) AdditionalInfo(type);
  } else {
    for (size_t i = 0; i < info->memberTypes.size(); ++i) {
      std::optional<PrimitiveType> bare;
      if (m_bareMember) bare = m_bareMember(*info, i);
      if (!bare) continue;  // stays Object: a record follows
      const auto raw = static_cast<uint8_t>(*bare);
      if (raw < 1 || raw > 16 || raw == 4) Fail("bare member of unusable type");
      info->memberTypes[i] = MemberType::Primitive(*bare);
    }
  }
  if (!info->system) {
    info->libraryId = Id("library id");
    if (!m_graph.libraries.contains(info->libraryId)) {
      Fail("class " + info->name + " names library " + std::to_string(info->libraryId) +
           ", which no earlier record defines");
    }
  }
  return info;
}

Object& Parser::NewObject(int32_t id, Object::Kind kind, RecordType record) {
  auto [it, inserted] = m_graph.objects.try_emplace(id);
  if (!inserted) Fail("object id " + std::to_string(id) + " appears twice");
  // The map's nodes stay put, so this reference survives the objects read into it.
  Object& object = it->second;
  object.kind = kind;
  object.record = record;
  object.id = id;
  return object;
}

template <typename TypeAt>
void Parser::ReadValues(std::vector<Value>& out, uint64_t count, const TypeAt& typeAt, int depth) {
  Spend(count);
  out.reserve(count);
  while (out.size() < count) {
    const MemberType& type = typeAt(out.size());
    if (type.binaryType == BinaryType::Primitive) {
      out.push_back(ReadPrimitive(type.primitiveType));
      continue;
    }
    const Item item = ReadValueRecord(depth);
    if (item.nulls == 0) {
      out.push_back(item.value);
      continue;
    }
    if (item.nulls > count - out.size()) {
      Fail("a run of " + std::to_string(item.nulls) + " nulls where " +
           std::to_string(count - out.size()) + " values are left");
    }
    out.insert(out.end(), item.nulls, Value::Null());
  }
}

Parser::Item Parser::ReadValueRecord(int depth) {
  for (;;) {
    const RecordType record = RecordByte();
    switch (record) {
      case RecordType::BinaryLibrary:
        ReadLibrary();  // a library may come just before the record that uses it
        continue;
      case RecordType::MemberReference:
        return {Value::Reference(Id("reference to object")), 0};
      case RecordType::ObjectNull:
        return {Value::Null(), 0};
      case RecordType::ObjectNullMultiple256: {
        const uint8_t nulls = U8();
        if (nulls == 0) Fail("a run of 0 nulls");
        return {Value::Null(), nulls};
      }
      case RecordType::ObjectNullMultiple: {
        const int32_t nulls = Count("null count");
        if (nulls == 0) Fail("a run of 0 nulls");
        return {Value::Null(), static_cast<uint64_t>(nulls)};
      }
      case RecordType::MemberPrimitiveTyped: {
        const PrimitiveType type = PrimitiveTypeByte();
        RequireValueType(type);
        return {ReadPrimitive(type), 0};
      }
      default:
        if (IsObjectRecord(record)) return {Value::Reference(ReadObject(record, depth + 1)), 0};
        Fail("record type " + std::to_string(static_cast<int>(record)) +
             " cannot stand for a value");
    }
  }
}

int32_t Parser::ReadClassObject(int32_t id, std::shared_ptr<const ClassInfo> info,
                                RecordType record, int depth) {
  Object& object = NewObject(id, Object::Kind::Class, record);
  object.classInfo = info;
  m_metadata.emplace(id, info);
  ReadValues(
      object.values, info->memberTypes.size(),
      [&info](size_t i) -> const MemberType& { return info->memberTypes[i]; }, depth);
  return id;
}

int32_t Parser::ReadObject(RecordType record, int depth) {
  if (depth > Reader::kMaxDepth) Fail("records nested too deeply");
  switch (record) {
    case RecordType::ClassWithId: {
      const int32_t id = Id("object id");
      const int32_t metadataId = I32();
      auto found = m_metadata.find(metadataId);
      if (found == m_metadata.end()) {
        Fail("ClassWithId refers to metadata " + std::to_string(metadataId) +
             ", which no earlier class record defines");
      }
      return ReadClassObject(id, found->second, record, depth);
    }
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
      int32_t id = 0;
      std::shared_ptr<const ClassInfo> info = ClassHeader(record, id);
      return ReadClassObject(id, std::move(info), record, depth);
    }
    case RecordType::BinaryObjectString: {
      const int32_t id = Id("object id");
      std::string text = String();
      NewObject(id, Object::Kind::String, record).text = std::move(text);
      return id;
    }
    case RecordType::BinaryArray: {
      const int32_t id = Id("object id");
      const uint8_t arrayType = U8();
      if (arrayType > 5) Fail("unknown array kind " + std::to_string(arrayType));
      const int32_t rank = I32();
      if (rank < 1 || rank > kMaxRank) Fail("array rank " + std::to_string(rank));
      std::vector<int32_t> lengths;
      uint64_t total = 1;
      for (int32_t r = 0; r < rank; ++r) {
        lengths.push_back(Count("array length"));
        total *= static_cast<uint64_t>(lengths.back());
        if (total > INT32_MAX) Fail("array of more than 2^31 elements");
      }
      const auto kind = static_cast<BinaryArrayType>(arrayType);
      if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
          kind == BinaryArrayType::RectangularOffset) {
        for (int32_t r = 0; r < rank; ++r) I32();  // lower bounds carry nothing we use
      }
      MemberType elementType;
      elementType.binaryType = BinaryTypeByte();
      AdditionalInfo(elementType);
      if (elementType.binaryType == BinaryType::Primitive) {
        Need(total * SmallestSize(elementType.primitiveType));
      }
      Object& object = NewObject(id, Object::Kind::Array, record);
      object.arrayType = kind;
      object.lengths = std::move(lengths);
      object.elementType = std::move(elementType);
      const MemberType& type = object.elementType;
      ReadValues(
          object.values, total, [&type](size_t) -> const MemberType& { return type; }, depth);
      return id;
    }
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      const int32_t id = Id("object id");
      const int32_t length = Count("array length");
      MemberType elementType;
      if (record == RecordType::ArraySinglePrimitive) {
        elementType = MemberType::Primitive(PrimitiveTypeByte());
        RequireValueType(elementType.primitiveType);
        Need(static_cast<uint64_t>(length) * SmallestSize(elementType.primitiveType));
      } else {
        elementType.binaryType =
            record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
      Object& object = NewObject(id, Object::Kind::Array, record);
      object.lengths = {length};
      object.elementType = std::move(elementType);
      const MemberType& type = object.elementType;
      ReadValues(
          object.values, static_cast<uint64_t>(length),
          [&type](size_t) -> const MemberType& { return type; }, depth);
      return id;
    }
    default:
      Fail("record type " + std::to_string(static_cast<int>(record)) + " is not an object");
  }
}

Graph Parser::Run() {
  if (RecordByte() != RecordType::SerializedStreamHeader) Fail("no stream header");
  m_graph.rootId = I32();
  m_graph.headerId = I32();
  const int32_t major = I32();
  const int32_t minor = I32();
  if (major != 1 || minor != 0) {
    Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
  }
  for (;;) {
    const RecordType record = RecordByte();
    if (record == RecordType::MessageEnd) break;
    if (record == RecordType::BinaryLibrary) {
      ReadLibrary();
    } else if (IsObjectRecord(record)) {
      ReadObject(record, 0);
    } else {
      Fail("record type " + std::to_string(static_cast<int>(record)) +
           " cannot stand between objects");
    }
  }
  // Only now are forward references known; each must name an object of the stream.
  for (const auto& [id, object] : m_graph.objects) {
    for (const Value& value : object.values) {
      if (value.IsReference() && !m_graph.objects.contains(value.ReferenceId())) {
        Fail("object " + std::to_string(id) + " refers to object " +
             std::to_string(value.ReferenceId()) + ", which the stream does not hold");
      }
    }
  }
  if (!m_graph.objects.contains(m_graph.rootId)) {
    Fail("root object " + std::to_string(m_graph.rootId) + " is missing");
  }
  return std::move(m_graph);
}

}  // namespace

Reader::Result Reader::Read(std::span<const uint8_t> bytes, const BareMember& bareMember) {
  Result result;
  Parser parser(bytes, bareMember);
  try {
    result.graph = parser.Run();
  } catch (const Failure& failure) {
    result.error = failure.what;
    result.offset = failure.offset;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
    result.offset = parser.Offset();
  } catch (const std::exception& error) {  // thrown by the caller's bareMember
    result.error = error.what();
    result.offset = parser.Offset();
  }
  return result;
}

}  // namespace nrbf
