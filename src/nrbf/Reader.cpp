/*
 * Decodes a .NET binary-formatted stream into a Graph in one forward pass. Reader::Read runs a
 * Parser, whose Run copies the input into the graph, checks the header and takes records until
 * MessageEnd. Objects nest by recursion: ReadObject reaches ReadValues, which calls
 * ReadValueRecord, which may call ReadObject again. Because the graph's vectors can move
 * meanwhile, the parser keeps indexes in m_slots and m_classMembers, and Publish turns them into
 * views once nothing grows any more. References are checked after the last record, since they may
 * point forward. A broken rule throws Failure, which Read turns into an error text and an offset.
 */
#include "nrbf/Reader.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Utf.h"
#include "nrbf/Primitives.h"

namespace nrbf {
namespace {

// Unwinds a failed read to Reader::Read, which turns it into a Result.
struct Failure {
  std::string what;
  // Where the parser stood when it gave up, often just past the bytes at fault, since a field is
  // consumed before it is judged.
  size_t offset;
};

constexpr int32_t kMaxRank = 32;  // the most dimensions .NET gives an array
// Values beyond one a byte: a short run of nulls can stand for several values.
constexpr uint64_t kValueSlack = 256;
// What one entry of a hash map is charged against the memory bound: its node with the
// allocator's header, and its share of the buckets while they are rehashed.
constexpr size_t kMapEntryBytes = 96;
// Kept out of the budget for what is not charged: the result and a failure's text.
constexpr size_t kUncharged = 64 << 10;
// No object record is shorter than this, so a stream of n bytes holds at most n / 6 objects.
constexpr size_t kShortestObject = 6;

// The records that define an object with an id. Run takes them between objects and ReadValueRecord
// takes them in place of a value; ReadObject needs a case for each one listed here.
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

bool CanHoldValue(PrimitiveType type) {
  return type != PrimitiveType::Null && type != PrimitiveType::String;
}

// Good for one stream: Run moves the graph out at the end. The input and the callback are held
// without copying, so both must outlive the parser.
class Parser {
 public:
  // For 600 bytes of input, 856 values may be claimed and ids 1 to 163 go through the dense table
  // (600 / 6 + 64 = 164). The budget is an unsigned subtraction, so MemoryBound must never be
  // below kUncharged.
  Parser(std::span<const uint8_t> input, const Reader::BareMembers& bareMembers)
      : m_input(input),
        m_bareMembers(bareMembers),
        m_valuesLeft(input.size() + kValueSlack),
        m_budget(Reader::MemoryBound(input.size()) - kUncharged),
        m_denseLimit(input.size() / kShortestObject + 64) {}

  Graph Run();
  size_t Offset() const { return m_pos; }

 private:
  // A value record: one value, or a run of `nulls` nulls.
  struct Item {
    Value value;
    // 0 means that `value` fills one place, even when it is null; a run of one null has 1 here.
    uint64_t nulls;
  };
  // Where an object's parts sit in the graph's storage while that storage may still move; the
  // object's views are set from these once the stream is read.
  struct Slots {
    uint32_t firstValue = 0;
    uint32_t valueCount = 0;
    uint32_t part = 0;       // Class: its metadata in `classes`; Array: its first length
    uint32_t partCount = 0;  // Array: its rank
  };
  // One range serves both memberNames and memberTypes, because ClassHeader extends the two by the
  // same amount.
  struct Members {
    uint32_t first;
    uint32_t count;
  };

  [[noreturn]] void Fail(std::string what) const { throw Failure{std::move(what), m_pos}; }
  // The failures of the helpers below, kept out of line so that the helpers stay small.
  [[noreturn, gnu::cold, gnu::noinline]] void FailTruncated(uint64_t size) const {
    Fail("truncated: " + std::to_string(size) + " bytes needed, " + std::to_string(Remaining()) +
         " left");
  }
  [[noreturn, gnu::cold, gnu::noinline]] void FailNumber(const char* what, int64_t number) const {
    Fail(std::string(what) + " " + std::to_string(number));
  }
  [[noreturn, gnu::cold, gnu::noinline]] void FailTwice(int32_t id) const {
    Fail("object id " + std::to_string(id) + " appears twice");
  }
  [[noreturn, gnu::cold, gnu::noinline]] void FailValues(uint64_t values) const {
    Fail(std::to_string(values) + " values claimed, more than the stream can hold");
  }
  [[noreturn]] void FailMemory() const {
    Fail("the stream would take more than " + std::to_string(Reader::MemoryBound(m_input.size())) +
         " bytes of memory, the most a stream of its size may");
  }
  // Cannot wrap: m_pos moves only after Need has found the bytes, so it never passes m_size.
  size_t Remaining() const { return m_size - m_pos; }
  void Need(uint64_t size) const {
    if (size > Remaining()) FailTruncated(size);
  }
  uint8_t U8() {
    Need(1);
    return m_data[m_pos++];
  }
  int32_t I32() {
    Need(4);
    // Assembled byte by byte as little-endian, whatever the host's order or the alignment; FF FF
    // FF FF becomes -1.
    const uint32_t bits = LoadU32(m_data + m_pos);
    m_pos += 4;
    return static_cast<int32_t>(bits);
  }
  // `negative` names the failure, such as "negative member count".
  int32_t Count(const char* negative) {
    const int32_t count = I32();
    if (count < 0) FailNumber(negative, count);
    return count;
  }
  int32_t Id(const char* what) {
    // Negative ids are accepted, and NewObject files them in the map. Only 0 is refused, which
    // leaves it free to mean "none".
    const int32_t id = I32();
    if (id == 0) FailNumber(what, 0);
    return id;
  }
  // Every value read is paid for here, before anything is allocated for it.
  void Spend(uint64_t values) {
    // An array header of a few bytes can claim up to INT32_MAX elements, so the claim has to fail
    // here, before room is made for it.
    if (values > m_valuesLeft) FailValues(values);
    m_valuesLeft -= values;
  }
  // Every allocation is paid for here, before it is made, old and new buffer together while a
  // vector grows.
  void Charge(size_t bytes) {
    // Compared by subtraction, since m_held + bytes could wrap for a huge request.
    if (bytes > m_budget - m_held) FailMemory();
    m_held += bytes;
  }
  template <typename T>
  void Room(std::vector<T>& storage, size_t extra) {
    if (extra > storage.capacity() - storage.size()) [[unlikely]]
      Grow(storage, extra);
  }
  template <typename T>
  [[gnu::noinline]] void Grow(std::vector<T>& storage, size_t extra) {
    // The old buffer stays charged while the new one must fit in what is left, as both exist
    // during the move; afterwards only the difference is kept. With 8 of 8 used and one more
    // wanted, capacity goes to 16, or to 12 if only 12 are affordable. Below the 9 needed, the
    // read fails.
    const size_t need = storage.size() + extra;
    const size_t affordable = (m_budget - m_held) / sizeof(T);
    if (need > affordable) FailMemory();
    const size_t old = storage.capacity();
    storage.reserve(std::min(std::max({need, 2 * old, size_t{8}}), affordable));
    m_held += (storage.capacity() - old) * sizeof(T);
  }
  template <typename T>
  void Append(std::vector<T>& storage, T item) {
    Room(storage, 1);
    storage.push_back(std::move(item));
  }

  std::string_view String();
  std::string_view Utf8Char();
  uint64_t AddText(std::string_view text);
  RecordType RecordByte();
  BinaryType BinaryTypeByte();
  PrimitiveType PrimitiveTypeByte();
  PrimitiveType ValueTypeByte();
  void AdditionalInfo(MemberType& type);
  Value ReadPrimitive(PrimitiveType type);

  void ReadLibrary();
  uint32_t ClassHeader(RecordType record, int32_t& id);
  uint32_t NewObject(int32_t id, Object::Kind kind, RecordType record);
  int32_t ReadObject(RecordType record, int depth);
  int32_t ReadClassWithId(RecordType record, int depth);
  int32_t ReadString(RecordType record);
  int32_t ReadBinaryArray(RecordType record, int depth);
  int32_t ReadSingleArray(RecordType record, int depth);
  // An array object whose lengths start at firstLength, rank of them, in the graph's lengths.
  uint32_t NewArray(int32_t id, RecordType record, const MemberType& elementType,
                    size_t firstLength, int32_t rank);
  Item ReadValueRecord(int depth);
  // Reads `count` values into the object's slots, the type of value i from typeAt(i).
  template <typename TypeAt>
  void ReadValues(uint32_t object, uint64_t count, const TypeAt& typeAt, int depth);
  // The rest of an array whose element type and element count are known.
  void ReadElements(uint32_t object, const MemberType& type, uint64_t count, int depth);
  int32_t ReadClassObject(int32_t id, uint32_t classIndex, RecordType record, int depth);
  void Publish();

  std::span<const uint8_t> m_input;
  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
  size_t m_pos = 0;
  const Reader::BareMembers& m_bareMembers;
  uint64_t m_valuesLeft;
  size_t m_budget;
  size_t m_held = 0;
  size_t m_denseLimit;
  Graph m_graph;
  std::vector<Slots> m_slots;           // one per object
  std::vector<Members> m_classMembers;  // one per class, in memberNames and memberTypes
};

std::string_view Parser::String() {
  // Byte length, seven bits a byte, low bits first, at most five bytes and 31 bits.
  uint32_t length = 0;
  // Bytes AC 02 give 0x2C + (2 << 7) = 300. The fifth byte lands at bit 28, so only its low three
  // bits fit in 31; the mask also refuses its continuation bit, which ends the loop there at the
  // latest.
  for (int i = 0;; ++i) {
    const uint8_t part = U8();
    if (i == 4 && (part & 0xF8) != 0) Fail("string length out of range");
    length |= uint32_t{part & 0x7Fu} << (7 * i);
    if ((part & 0x80) == 0) break;
  }
  Need(length);
  // The view points into the graph's own copy of the stream, not into the caller's buffer, so it
  // stays good after Read returns.
  const std::string_view text(reinterpret_cast<const char*>(m_data + m_pos), length);
  if (!base::IsUtf8(text)) Fail("string is not valid UTF-8");
  m_pos += length;
  return text;
}

std::string_view Parser::Utf8Char() {
  Need(1);
  const uint8_t lead = m_data[m_pos];
  // The lead byte alone sets the length: E2 means three bytes. A byte that cannot lead, such as
  // 80, falls through to 4 and is left for the UTF-8 check to refuse.
  const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
  Need(length);
  const std::string_view text(reinterpret_cast<const char*>(m_data + m_pos), length);
  if (!base::IsUtf8(text)) Fail("Char is not valid UTF-8");
  m_pos += length;
  return text;
}

// Char and Decimal vary in size, so their Value carries an index into `texts` instead of the bits
// themselves. An index also survives growth of that vector.
uint64_t Parser::AddText(std::string_view text) {
  Append(m_graph.texts, text);
  return m_graph.texts.size() - 1;
}

RecordType Parser::RecordByte() {
  const uint8_t type = U8();
  // Passing here only means that the number is known. Whether the record may stand at this place
  // is decided by the caller.
  if (type > 17 && type != 21 && type != 22) FailNumber("unknown record type", type);
  return static_cast<RecordType>(type);
}

BinaryType Parser::BinaryTypeByte() {
  const uint8_t type = U8();
  if (type > 7) FailNumber("unknown binary type", type);
  return static_cast<BinaryType>(type);
}

PrimitiveType Parser::PrimitiveTypeByte() {
  const uint8_t type = U8();
  // 4 is a gap in the format's numbering. 17 and 18, Null and String, pass here and are turned
  // away by ValueTypeByte.
  if (type < 1 || type > 18 || type == 4) FailNumber("unknown primitive type", type);
  return static_cast<PrimitiveType>(type);
}

PrimitiveType Parser::ValueTypeByte() {
  const PrimitiveType type = PrimitiveTypeByte();
  if (!CanHoldValue(type)) {
    Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot hold a value");
  }
  return type;
}

// Reads what follows a type byte, and for the last four kinds that is nothing. Skipping a part
// that is present would make the rest of the stream be read out of step.
void Parser::AdditionalInfo(MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      type.primitiveType = ValueTypeByte();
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
  if (type == PrimitiveType::Char) return Value::Primitive(type, AddText(Utf8Char()));
  if (type == PrimitiveType::Decimal) return Value::Primitive(type, AddText(String()));
  // With Char and Decimal handled above, size 0 leaves only Null and String.
  const size_t size = FixedSize(type);
  if (size == 0) {
    Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot hold a value");
  }
  Need(size);
  const Value value = Value::Primitive(type, FixedBits(type, m_data + m_pos));
  m_pos += size;
  return value;
}

void Parser::ReadLibrary() {
  const int32_t id = Id("library id");
  const std::string_view name = String();
  // Charged before the insertion allocates its node. A repeated id is an error rather than an
  // overwrite, because classes already read may name the first library.
  Charge(kMapEntryBytes);
  if (!m_graph.libraries.emplace(id, name).second) {
    Fail("library id " + std::to_string(id) + " appears twice");
  }
}

// Reads the metadata of a class record and files it under a new index in `classes`. The object
// itself is not created here: its id goes back through `id`, and ReadObject passes both to
// ReadClassObject.
uint32_t Parser::ClassHeader(RecordType record, int32_t& id) {
  ClassInfo info;
  info.system = record == RecordType::SystemClassWithMembers ||
                record == RecordType::SystemClassWithMembersAndTypes;
  info.hasMemberTypes = record == RecordType::SystemClassWithMembersAndTypes ||
                        record == RecordType::ClassWithMembersAndTypes;
  id = Id("object id");
  info.name = String();
  const int32_t count = Count("negative member count");
  const auto members = static_cast<size_t>(count);
  // Bounds the claimed count before any room is made for it: even an empty name takes its length
  // byte. 1000 typed members with 1500 bytes left fail here, as they need 2000.
  Need(uint64_t{members} * (info.hasMemberTypes ? 2 : 1));  // a name, a type byte
  std::vector<std::string_view>& names = m_graph.memberNames;
  std::vector<MemberType>& types = m_graph.memberTypes;
  const size_t first = names.size();
  Room(names, members);
  Room(types, members);
  for (size_t i = 0; i < members; ++i) names.push_back(String());
  // New entries default to Object, so a class without types, read with no callback, expects a
  // record for each member.
  types.resize(first + members);
  // A raw view is fine here because nothing below grows memberTypes before the last use of `own`.
  const std::span<MemberType> own(types.data() + first, members);
  if (info.hasMemberTypes) {
    // Two passes, as the stream holds all the type bytes first and then the extra data of those
    // types that have any.
    for (MemberType& type : own) type.binaryType = BinaryTypeByte();
    for (MemberType& type : own) AdditionalInfo(type);
  } else if (m_bareMembers) {
    // Temporary views for the callback, replaced in Publish. The library id comes later in the
    // stream, so the callback still sees 0 there, even for a class that has a library.
    info.memberNames = std::span(names.data() + first, members);
    info.memberTypes = own;
    m_bareMembers(info, own);
    for (const MemberType& type : own) {
      if (type.binaryType == BinaryType::Object) continue;  // a record follows
      const auto raw = static_cast<uint8_t>(type.primitiveType);
      // The callback may answer with Object or with a primitive that holds a value, numbers 1 to
      // 16 except 4. Anything else would leave ReadValues without a way to read the member.
      if (type.binaryType != BinaryType::Primitive || raw < 1 || raw > 16 || raw == 4) {
        Fail("bare member of unusable type");
      }
    }
  }
  if (!info.system) {
    info.libraryId = Id("library id");
    // Unlike object references, a library cannot be named ahead of its record, so this is settled
    // at once.
    if (!m_graph.libraries.contains(info.libraryId)) {
      Fail("class " + std::string(info.name) + " names library " + std::to_string(info.libraryId) +
           ", which no earlier record defines");
    }
  }
  // The two appends belong together: one class index is used for both vectors.
  Append(m_graph.classes, info);
  Append(m_classMembers, Members{static_cast<uint32_t>(first), static_cast<uint32_t>(members)});
  return static_cast<uint32_t>(m_graph.classes.size() - 1);
}

// Registers the id and adds an empty object before its contents are read, so a nested record that
// reuses the id fails. Callers keep the returned index rather than a reference, since nested
// objects may move the storage.
uint32_t Parser::NewObject(int32_t id, Object::Kind kind, RecordType record) {
  const auto index = static_cast<uint32_t>(m_graph.objects.size());
  if (id > 0 && static_cast<size_t>(id) < m_denseLimit) {
    std::vector<uint32_t>& dense = m_graph.denseIds;
    const auto at = static_cast<size_t>(id);
    if (at >= dense.size()) {
      // Doubling keeps growth cheap for rising ids: a table of 100 asked for id 150 becomes 200.
      // The cap still leaves room for `at`, which is below m_denseLimit.
      const size_t size = std::min(std::max(at + 1, 2 * dense.size()), m_denseLimit);
      Room(dense, size - dense.size());
      dense.resize(size);
    }
    if (dense[at] != 0) FailTwice(id);
    // Stored as index + 1, so that 0 can mark a free entry.
    dense[at] = index + 1;
  } else {
    // Negative ids and large ones come here, so a single huge id cannot force a huge table.
    Charge(kMapEntryBytes);
    if (!m_graph.sparseIds.emplace(id, index + 1).second) FailTwice(id);
  }
  Room(m_graph.objects, 1);
  Object& object = m_graph.objects
                       .emplace_back(std::piecewise_construct, std::forward_as_tuple(id),
                                     std::forward_as_tuple())
                       .second;
  object.kind = kind;
  object.record = record;
  object.id = id;
  // Keeps m_slots in step with `objects`; the same index must name the same object in both.
  Append(m_slots, Slots{});
  return index;
}

template <typename TypeAt>
void Parser::ReadValues(uint32_t object, uint64_t count, const TypeAt& typeAt, int depth) {
  // Takes one unbroken block of `count` places before reading anything. Objects nested in these
  // values take later blocks, so each object's values stay contiguous, as its span requires.
  Spend(count);
  std::vector<Value>& values = m_graph.values;
  const size_t first = values.size();
  Room(values, count);
  values.resize(first + count);  // nulls until read; records read in place append after these
  m_slots[object].firstValue = static_cast<uint32_t>(first);
  m_slots[object].valueCount = static_cast<uint32_t>(count);
  uint64_t i = 0;
  while (i < count) {
    // This reference may dangle once a nested class header grows memberTypes, so it is used only
    // before ReadValueRecord and fetched anew for each value.
    const MemberType& type = typeAt(i);
    if (type.binaryType == BinaryType::Primitive) {
      if (type.primitiveType == PrimitiveType::Int32) {  // most members of a save file
        Need(4);
        values[first + i++] =
            Value::Primitive(PrimitiveType::Int32, FixedBits(PrimitiveType::Int32, m_data + m_pos));
        m_pos += 4;
        continue;
      }
      const Value value = ReadPrimitive(type.primitiveType);
      values[first + i++] = value;
      continue;
    }
    // The record is read in full before `values` is indexed, because reading it may move that
    // storage.
    const Item item = ReadValueRecord(depth);
    if (item.nulls == 0) {
      values[first + i++] = item.value;
      continue;
    }
    // With 5 places and one filled, a run of 4 just fits and a run of 5 fails. Runs may not spill
    // into the next object.
    if (item.nulls > count - i) {
      Fail("a run of " + std::to_string(item.nulls) + " nulls where " + std::to_string(count - i) +
           " values are left");
    }
    // Nothing to write: the skipped places have been null since the resize.
    i += item.nulls;
  }
}

// Reads records until one yields a value or a run of nulls. Library records yield neither, so they
// are filed and the loop goes on.
Parser::Item Parser::ReadValueRecord(int depth) {
  for (;;) {
    const RecordType record = RecordByte();
    switch (record) {
      case RecordType::BinaryLibrary:
        ReadLibrary();  // a library may come just before the record that uses it
        continue;
      case RecordType::MemberReference:
        // Not looked up yet, as the object may come later in the stream; Run checks it after
        // MessageEnd.
        return {Value::Reference(Id("reference to object")), 0};
      case RecordType::ObjectNull:
        return {Value::Null(), 0};
      case RecordType::ObjectNullMultiple256: {
        const uint8_t nulls = U8();
        // ReadValues takes a count of 0 for a single value, so an empty run let through would fill
        // a place it does not claim.
        if (nulls == 0) Fail("a run of 0 nulls");
        return {Value::Null(), nulls};
      }
      case RecordType::ObjectNullMultiple: {
        const int32_t nulls = Count("negative null count");
        if (nulls == 0) Fail("a run of 0 nulls");
        return {Value::Null(), static_cast<uint64_t>(nulls)};
      }
      case RecordType::MemberPrimitiveTyped:
        return {ReadPrimitive(ValueTypeByte()), 0};
      default:
        // The nested object is stored in the graph like any other, and its parent gets only a
        // reference to its id. The added depth is what lets ReadObject stop endless nesting.
        if (IsObjectRecord(record)) return {Value::Reference(ReadObject(record, depth + 1)), 0};
        Fail("record type " + std::to_string(static_cast<int>(record)) +
             " cannot stand for a value");
    }
  }
}

int32_t Parser::ReadClassObject(int32_t id, uint32_t classIndex, RecordType record, int depth) {
  const uint32_t object = NewObject(id, Object::Kind::Class, record);
  // Set before the members are read, because a ClassWithId nested in them may name this very
  // object as the source of its metadata.
  m_slots[object].part = classIndex;
  // Indexes, not views: records read in place may move the storage.
  const size_t first = m_classMembers[classIndex].first;
  const size_t count = m_classMembers[classIndex].count;
  // A reference to the vector, not to its data: the lambda indexes it on each call and so follows
  // it when it moves.
  const std::vector<MemberType>& types = m_graph.memberTypes;
  ReadValues(
      object, count, [&types, first](uint64_t i) -> const MemberType& { return types[first + i]; },
      depth);
  return id;
}

void Parser::ReadElements(uint32_t object, const MemberType& type, uint64_t count, int depth) {
  const size_t size = FixedSize(type.primitiveType);
  if (type.binaryType == BinaryType::Primitive && size != 0) {
    // Kept as stored: a view, checked to fit, and nothing allocated per element.
    Need(count * size);
    // At most INT32_MAX elements of 8 bytes, so the product fits 64 bits; 1000 Int32 take 4000
    // bytes. The object's slots stay at zero, which leaves `values` empty, and the elements do not
    // count against m_valuesLeft.
    m_graph.objects[object].second.raw = std::span(m_data + m_pos, count * size);
    m_pos += count * size;
    return;
  }
  // Only Char and Decimal get here. The check refuses an impossible count before a Value is set
  // aside for each element.
  if (type.binaryType == BinaryType::Primitive) Need(count);  // a byte at least each
  ReadValues(
      object, count, [&type](uint64_t) -> const MemberType& { return type; }, depth);
}

int32_t Parser::ReadObject(RecordType record, int depth) {
  // Each level of nesting uses the machine's stack, so depth is capped. Objects between records
  // start at 0, and depth kMaxDepth itself is still allowed.
  if (depth > Reader::kMaxDepth) Fail("records nested too deeply");
  switch (record) {
    case RecordType::ClassWithId:
      return ReadClassWithId(record, depth);
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
      int32_t id = 0;
      const uint32_t classIndex = ClassHeader(record, id);
      return ReadClassObject(id, classIndex, record, depth);
    }
    case RecordType::BinaryObjectString:
      return ReadString(record);
    case RecordType::BinaryArray:
      return ReadBinaryArray(record, depth);
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return ReadSingleArray(record, depth);
    default:
      Fail("record type " + std::to_string(static_cast<int>(record)) + " is not an object");
  }
}

// Shares the class index of an earlier object instead of copying its metadata. That object may
// itself be a ClassWithId, since it holds a class index too. The lookup comes before NewObject, so
// a record cannot name itself.
int32_t Parser::ReadClassWithId(RecordType record, int depth) {
  const int32_t id = Id("object id");
  const int32_t metadataId = I32();
  const uint32_t slot = m_graph.Slot(metadataId);
  if (slot == 0 || m_graph.objects[slot - 1].second.kind != Object::Kind::Class) {
    Fail("ClassWithId refers to metadata " + std::to_string(metadataId) +
         ", which no earlier class record defines");
  }
  return ReadClassObject(id, m_slots[slot - 1].part, record, depth);
}

int32_t Parser::ReadString(RecordType record) {
  const int32_t id = Id("object id");
  const std::string_view text = String();
  const uint32_t object = NewObject(id, Object::Kind::String, record);
  m_graph.objects[object].second.text = text;
  return id;
}

int32_t Parser::ReadBinaryArray(RecordType record, int depth) {
  const int32_t id = Id("object id");
  const uint8_t arrayType = U8();
  if (arrayType > 5) Fail("unknown array kind " + std::to_string(arrayType));
  const int32_t rank = I32();
  if (rank < 1 || rank > kMaxRank) Fail("array rank " + std::to_string(rank));
  std::vector<int32_t>& lengths = m_graph.lengths;
  const size_t firstLength = lengths.size();
  Room(lengths, static_cast<size_t>(rank));
  // Both factors are at most INT32_MAX, so the product fits 64 bits before the check. Lengths 3
  // and 4 give 12 elements; a length of 0 makes the array empty.
  uint64_t total = 1;
  for (int32_t r = 0; r < rank; ++r) {
    lengths.push_back(Count("negative array length"));
    total *= static_cast<uint64_t>(lengths.back());
    if (total > INT32_MAX) Fail("array of more than 2^31 elements");
  }
  const auto kind = static_cast<BinaryArrayType>(arrayType);
  if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
      kind == BinaryArrayType::RectangularOffset) {
    // The bounds are dropped but must still be consumed, one per dimension, to reach the element
    // type byte.
    for (int32_t r = 0; r < rank; ++r) I32();  // lower bounds carry nothing we use
  }
  MemberType elementType;
  elementType.binaryType = BinaryTypeByte();
  AdditionalInfo(elementType);
  // The lengths are already in place and contiguous, as no nested record has been read since
  // firstLength was taken.
  const uint32_t object = NewArray(id, record, elementType, firstLength, rank);
  m_graph.objects[object].second.arrayType = kind;
  ReadElements(object, elementType, total, depth);
  return id;
}

int32_t Parser::ReadSingleArray(RecordType record, int depth) {
  const int32_t id = Id("object id");
  const int32_t length = Count("negative array length");
  MemberType elementType;
  if (record == RecordType::ArraySinglePrimitive) {
    elementType = MemberType::Primitive(ValueTypeByte());
  } else {
    // Neither record carries an element type byte; the record type implies it. In both cases each
    // element is read as a record.
    elementType.binaryType =
        record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
  }
  const size_t firstLength = m_graph.lengths.size();
  Append(m_graph.lengths, length);
  const uint32_t object = NewArray(id, record, elementType, firstLength, 1);
  ReadElements(object, elementType, static_cast<uint64_t>(length), depth);
  return id;
}

uint32_t Parser::NewArray(int32_t id, RecordType record, const MemberType& elementType,
                          size_t firstLength, int32_t rank) {
  const uint32_t object = NewObject(id, Object::Kind::Array, record);
  m_graph.objects[object].second.elementType = elementType;
  m_slots[object].part = static_cast<uint32_t>(firstLength);
  m_slots[object].partCount = static_cast<uint32_t>(rank);
  return object;
}

// Turns the kept indexes into views. It must run after the last growth of any vector here, as a
// later one would leave the views dangling. Moving the graph is harmless, since a moved vector
// keeps its buffer.
void Parser::Publish() {
  Graph& g = m_graph;
  for (size_t c = 0; c < g.classes.size(); ++c) {
    const Members members = m_classMembers[c];
    g.classes[c].memberNames = std::span(g.memberNames.data() + members.first, members.count);
    g.classes[c].memberTypes = std::span(g.memberTypes.data() + members.first, members.count);
  }
  for (size_t i = 0; i < g.objects.size(); ++i) {
    Object& object = g.objects[i].second;
    const Slots& slots = m_slots[i];
    // Strings and raw arrays never set their slots, so they get an empty span.
    object.values = std::span(g.values.data() + slots.firstValue, slots.valueCount);
    if (object.kind == Object::Kind::Class) {
      object.classInfo = &g.classes[slots.part];
    } else if (object.kind == Object::Kind::Array) {
      object.lengths = std::span(g.lengths.data() + slots.part, slots.partCount);
    }
  }
}

Graph Parser::Run() {
  // Charged first, like every allocation. The copy lets strings and raw arrays be views that live
  // as long as the graph.
  Charge(m_input.size());
  m_graph.bytes.assign(m_input.begin(), m_input.end());
  m_data = m_graph.bytes.data();
  m_size = m_graph.bytes.size();
  // Room for what a save file holds, so that a usual stream never regrows its storage.
  Room(m_graph.objects, m_size / 64 + 8);
  Room(m_slots, m_size / 64 + 8);
  Room(m_graph.values, m_size / 32 + 16);
  Room(m_graph.lengths, m_size / 64 + 8);
  Room(m_graph.denseIds, std::min(m_size / 64 + 8, m_denseLimit));
  // Opens the whole charged capacity as free entries, so low ids need no resize in NewObject.
  m_graph.denseIds.resize(std::min(m_graph.denseIds.capacity(), m_denseLimit));
  Room(m_graph.classes, 4);
  Room(m_classMembers, 4);
  Room(m_graph.memberNames, 16);
  Room(m_graph.memberTypes, 16);
  if (RecordByte() != RecordType::SerializedStreamHeader) Fail("no stream header");
  m_graph.rootId = I32();
  m_graph.headerId = I32();
  const int32_t major = I32();
  const int32_t minor = I32();
  if (major != 1 || minor != 0) {
    Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
  }
  // MessageEnd is the only way out: a stream that stops without it fails as truncated, and bytes
  // after it are not looked at.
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
  for (size_t i = 0; i < m_graph.objects.size(); ++i) {
    const Slots& slots = m_slots[i];
    for (uint32_t v = 0; v < slots.valueCount; ++v) {
      const Value& value = m_graph.values[slots.firstValue + v];
      // Raw arrays hold no references and have no slots, so walking the slots covers every
      // reference.
      if (value.IsReference() && m_graph.Slot(value.ReferenceId()) == 0) {
        Fail("object " + std::to_string(m_graph.objects[i].first) + " refers to object " +
             std::to_string(value.ReferenceId()) + ", which the stream does not hold");
      }
    }
  }
  // A root id of 0 fails as well, since no object can have that id.
  if (m_graph.Slot(m_graph.rootId) == 0) {
    Fail("root object " + std::to_string(m_graph.rootId) + " is missing");
  }
  Publish();
  // The explicit move is needed because m_graph is a member, which a plain return would try to
  // copy, and Graph forbids copying.
  return std::move(m_graph);
}

}  // namespace

// Reports failures through the result instead of throwing. The graph is assigned only when Run
// returns, so a failed read hands over no half-built one.
Reader::Result Reader::Read(std::span<const uint8_t> bytes, const BareMembers& bareMembers) {
  Result result;
  // Declared outside the try block so that the handlers can still ask it for the offset.
  Parser parser(bytes, bareMembers);
  try {
    result.graph = parser.Run();
  } catch (const Failure& failure) {
    result.error = failure.what;
    result.offset = failure.offset;
  } catch (const std::bad_alloc&) {
    // This handler must stay ahead of the std::exception one, which would otherwise catch
    // bad_alloc as well.
    result.error = "out of memory";
    result.offset = parser.Offset();
  } catch (const std::exception& error) {  // thrown by the caller's bareMembers
    result.error = error.what();
    result.offset = parser.Offset();
  }
  return result;
}

}  // namespace nrbf
