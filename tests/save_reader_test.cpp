// The save reader on streams other than our own: every encoding the format allows for the
// record, and hostile bytes, each of which must read as no file for its own reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "state/SavesXMLLogic.h"
#include "support/SaveRecords.h"

namespace {

using testing::HasSubstr;

// The hostile test expects exactly one such log line for each broken file it loads.
constexpr const char* kNoSaveFile = "Файл сохранений не найден";

// Byte strings are std::string here: easy to splice, and std::string("\x00") would be empty,
// so zero bytes come from B().
using Bytes = std::string;

// Taking int lets callers write values such as 0xFF without a cast. Each is cut to its low eight
// bits, so 0xFF stays the byte FF even where char is signed.
Bytes B(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}
// Little-endian, lowest byte first: 210 becomes D2 00 00 00 and -1 becomes FF FF FF FF.
Bytes I32(int64_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return B({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
            static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24)});
}
// The length goes first, seven bits to a byte with the lowest bits first, and the top bit set
// while more follow. A text of 300 bytes gets AC 02: the low seven bits of 300 are 2C, marked as
// AC, and 300 >> 7 leaves 2.
Bytes Str(const Bytes& text) {
  Bytes out;
  auto length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    out.push_back(static_cast<char>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
  return out + text;
}
Bytes Repeat(const Bytes& part, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// 17 bytes: the record type, the id of the root object, a header id, then format version 1.0. The
// root id must be that of an object in the stream, which is 1 for the root in Save.
Bytes Header(int32_t root = 1) {
  return B({0}) + I32(root) + I32(-1) + I32(1) + I32(0);
}
Bytes Library(int32_t id, const Bytes& name) {
  return B({12}) + I32(id) + Str(name);
}
// The object may come later in the stream than the reference to it. A class named by ListWithId,
// in contrast, must come earlier.
Bytes Ref(int32_t id) {
  return B({9}) + I32(id);
}
Bytes Null() {
  return B({10});
}
// The count is a single byte, so a run here stops at 255. Nulls() writes the same kind of run with
// an Int32 count, which the cases claiming 2^31-1 nulls need.
Bytes Nulls256(int count) {
  return B({13, count});
}
Bytes Nulls(int64_t count) {
  return B({14}) + I32(count);
}
Bytes Text(int32_t id, const Bytes& text) {
  return B({6}) + I32(id) + Str(text);
}
Bytes End() {
  return B({11});
}

Bytes Ints(std::initializer_list<int32_t> values) {
  Bytes out;
  for (int32_t v : values) out += I32(v);
  return out;
}
// The 8 marks the elements as Int32, so they follow bare, four bytes each. The length is taken
// from the values; cases that need a false length build the record by hand.
Bytes IntArray(int32_t id, std::initializer_list<int32_t> values) {
  return B({15}) + I32(id) + I32(static_cast<int32_t>(values.size())) + B({8}) + Ints(values);
}
// A single-dimension array of lists whose type name the reader never looks at.
Bytes ListArray(int32_t id, const Bytes& elements, int32_t length = 7) {
  // After the id come the array kind, a rank of 1, the length and the element type with its name.
  // The elements must fill `length` slots by themselves: Ref(9) + Nulls256(6) makes 1 + 6 = 7, and
  // one more null is a fault that a case below relies on.
  return B({7}) + I32(id) + B({0}) + I32(1) + I32(length) + B({3}) + Str("L") + elements;
}

// Type and info go together: 0 with 8 is an Int32, 0 with 1 a Boolean, 7 with 8 an array of Int32,
// and 3 with a name a class known by that name. Both are ignored for records 2 and 3.
struct Member {
  Bytes name;
  Bytes type;  // binary type byte
  Bytes info;  // additional type information
};
// A class record; record 5 or 3 take a library, 4 or 2 do not; 5 and 4 carry member types.
Bytes ClassHead(int record, int32_t id, const Bytes& name, const std::vector<Member>& members,
                int32_t library = 2) {
  // Only the description of the class is written here. The caller appends the values, in the order
  // of `members`, and nothing checks that the two agree.
  Bytes out = B({record}) + I32(id) + Str(name) + I32(static_cast<int32_t>(members.size()));
  for (const Member& m : members) out += Str(m.name);
  if (record == 4 || record == 5) {
    // All type bytes come first and all additional information after them, not pairwise. The case
    // with binary type 9 depends on this: it patches the unbroken run 0, 0, 0, 0, 7, 7, 3 of the
    // root's types.
    for (const Member& m : members) out += m.type;
    for (const Member& m : members) out += m.info;
  }
  if (record == 3 || record == 5) out += I32(library);
  return out;
}

// Tests change these members by position (0 is lanindex, 1 coins, 9 bighint), and RootValues()
// lists its values in the same order. Moving an entry means changing all of those places.
std::vector<Member> RootMembers() {
  const Bytes lists = Str("L[]");
  return {{"lanindex", B({0}), B({8})},
          {"coins", B({0}), B({8})},
          {"sound", B({0}), B({1})},
          {"rate", B({0}), B({1})},
          {"progress_ended_levels", B({7}), B({8})},
          {"etap", B({7}), B({8})},
          {"indexSolvedWords", B({3}), lists},
          {"smallhint", B({3}), lists},
          {"dopsmall", B({3}), lists},
          {"bighint", B({3}), lists}};
}
// Ids 3 to 8 are those of the six array parts in Save, in the order of the last six root members.
Bytes RootRefs() {
  return Ref(3) + Ref(4) + Ref(5) + Ref(6) + Ref(7) + Ref(8);
}
// lanindex 0, coins 210, sound true and rate false, which are the values that Save::Content()
// expects.
Bytes RootValues() {
  return I32(0) + I32(210) + B({1, 0}) + RootRefs();
}

// `_items` may have more slots than the list has entries; `_size` says how many of them count.
std::vector<Member> ListMembers() {
  return {{"_items", B({7}), B({8})}, {"_size", B({0}), B({8})}, {"_version", B({0}), B({8})}};
}
// Record 4 carries the member names and types, so a later ListWithId can name this id as its
// metadata.
Bytes ListWithTypes(int32_t id, const Bytes& items, int32_t size, int32_t version = 0) {
  return ClassHead(4, id, "L", ListMembers()) + items + I32(size) + I32(version);
}
// Record 1 has no names or types of its own and takes them from the class record whose id is
// `metadata`. That record must come earlier in the stream and have the three list members, because
// the values written here follow their order.
Bytes ListWithId(int32_t id, int32_t metadata, const Bytes& items, int32_t size) {
  return B({1}) + I32(id) + I32(metadata) + items + I32(size) + I32(0);
}

// A small well-formed save, in named parts that a case may replace, drop or move.
class Save {
 public:
  // Ids tie the parts together: the root refers to arrays 3 to 8, solved to list 9, dopsmall to
  // list 10, and those lists to items 11 and 12. Most references point forward. Only list9 before
  // list10 is a required order among the lists, as list10 reuses the class that list9 describes.
  Save() {
    m_parts = {
        {"header", Header()},
        {"library", Library(2, "G")},
        {"root", ClassHead(5, 1, "SavesValuesData", RootMembers()) + RootValues()},
        {"progress", IntArray(3, {1, 2, 3, 4, 5, 6, 7})},
        {"etap", IntArray(4, {0, 4, 8, 12, 16, 0, 4})},
        {"solved", ListArray(5, Ref(9) + Nulls256(6))},
        {"smallhint", ListArray(6, Nulls256(7))},
        {"dopsmall", ListArray(7, Ref(10) + Nulls256(6))},
        {"bighint", ListArray(8, Repeat(Null(), 7))},
        {"list9", ListWithTypes(9, Ref(11), 2, 5)},
        {"list10", ListWithId(10, 9, Ref(12), 3)},
        {"items11", IntArray(11, {7, 3, 0, 0})},
        {"items12", IntArray(12, {-1, -1, 0})},
        {"end", End()},
    };
  }
  // What the parts above hold.
  static SavesValuesData Content() {
    // List 9 has four slots, 7, 3, 0, 0, but a `_size` of 2, so {7, 3} is expected. List 10 uses
    // all three of its slots. Null lists are expected to equal those of a fresh record, so they
    // are not set here.
    SavesValuesData d;
    d.lanindex = 0;
    d.coins = 210;
    d.sound = true;
    d.rate = false;
    d.progress_ended_levels = {1, 2, 3, 4, 5, 6, 7};
    d.etap = {0, 4, 8, 12, 16, 0, 4};
    d.indexSolvedWords[0] = {7, 3};
    d.dopsmall[0] = {-1, -1, 0};
    return d;
  }

  // The whole part is replaced, including its record type and id, so the new bytes must keep the
  // id that other parts refer to unless the case is about that id.
  Save& Set(const std::string& name, Bytes bytes) {
    Find(name).second = std::move(bytes);
    return *this;
  }
  // References to the dropped object stay in the stream. A case that is not about a missing object
  // must also replace the part that refers to it.
  Save& Drop(const std::string& name) {
    m_parts.erase(m_parts.begin() + Index(name));
    return *this;
  }
  Save& Before(const std::string& name, const std::string& newName, Bytes bytes) {
    m_parts.insert(m_parts.begin() + Index(name), {newName, std::move(bytes)});
    return *this;
  }
  Save& Move(const std::string& name, const std::string& before) {
    // This has to be a copy: Drop() erases the element, and a reference into the vector would no
    // longer be valid when the part is put back.
    auto part = Find(name);
    Drop(name);
    return Before(before, part.first, part.second);
  }
  // Replaces the first occurrence of `from` in the whole stream.
  Save& Patch(const Bytes& from, const Bytes& to) {
    // Patches are kept and applied in str(), so they see the stream after every Set, Drop and
    // Move, whatever the order of the calls. Lengths are not recomputed: "lanindex" and its broken
    // spelling are both 8 bytes, so the length before them still holds.
    m_patches.emplace_back(from, to);
    return *this;
  }
  Bytes str() const {
    Bytes out;
    for (const auto& part : m_parts) out += part.second;
    for (const auto& [from, to] : m_patches) {
      // Only the first match is replaced, so `from` must be long enough not to occur earlier by
      // chance. The member count is therefore patched together with the class name in front of it,
      // as a bare I32(10) could be found elsewhere.
      const size_t at = out.find(from);
      EXPECT_NE(at, Bytes::npos) << "patch target missing";
      if (at != Bytes::npos) out.replace(at, from.size(), to);
    }
    return out;
  }

 private:
  size_t Index(const std::string& name) const {
    for (size_t i = 0; i < m_parts.size(); ++i) {
      if (m_parts[i].first == name) return i;
    }
    // A misspelt name fails the test but does not stop it. The 0 lets the caller go on, with the
    // first part in place of the one it named.
    ADD_FAILURE() << "no part " << name;
    return 0;
  }
  std::pair<std::string, Bytes>& Find(const std::string& name) { return m_parts[Index(name)]; }

  // A vector and not a map, because the order of the parts is their order in the stream.
  std::vector<std::pair<std::string, Bytes>> m_parts;
  std::vector<std::pair<Bytes, Bytes>> m_patches;
};

// The span only views `bytes`; nothing is copied. On a Broken outcome `error` holds the reason
// that the hostile cases compare.
SavesValuesData::Outcome DecodeBytes(const Bytes& bytes, SavesValuesData& out, std::string& error) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  return SavesValuesData::Decode(std::span<const uint8_t>(data, bytes.size()), out, error);
}

TEST(SaveReader, AcceptsEveryEncodingOfTheRecord) {
  std::vector<Member> bareRoot = RootMembers();
  std::vector<Member> reordered = RootMembers();
  // lanindex and bighint change places, so the case that uses this list writes Ref(8) first and
  // the 0 of lanindex after all other known values.
  std::swap(reordered[0], reordered[9]);
  // Type 1 is a string, for which the case stores a null. The reader has to step over that value
  // even though the record has no such member.
  reordered.push_back({"addedLater", B({1}), {}});
  std::vector<Member> objectLanindex = RootMembers();
  // Type 2 says nothing about the value, so the value must bring its own type: B({8, 8}) is the
  // typed primitive record followed by the code of Int32.
  objectLanindex[0] = {"lanindex", B({2}), {}};

  const struct {
    const char* name;
    Bytes bytes;
    // Empty where the stream is only another spelling of the small save. It is set where the
    // content differs too, as when list 10 shares the items of list 9.
    std::function<void(SavesValuesData&)> change;  // from Save::Content()
  } cases[] = {
      {"the small save as it stands", Save().str(), {}},
      {"types only when needed: bare primitives in records without member types",
       Save()
           .Set("root", ClassHead(3, 1, "SavesValuesData", bareRoot) + RootValues())
           .Set("list9", ClassHead(2, 9, "L", ListMembers()) + Ref(11) + I32(2) + I32(5))
           .str(),
       {}},
      {"references pointing backward as well as forward",
       Save().Move("items11", "progress").Move("list9", "solved").Move("list10", "solved").str(),
       {}},
      {"objects written in place of their references",
       Save()
           .Set("solved",
                ListArray(5, ListWithTypes(9, IntArray(11, {7, 3, 0, 0}), 2, 5) + Nulls256(6)))
           .Drop("list9")
           .Drop("items11")
           .str(),
       {}},
      {"null lists as ObjectNullMultiple",
       Save().Set("smallhint", ListArray(6, Nulls(7))).str(),
       {}},
      {"null lists as single ObjectNull records",
       Save().Set("smallhint", ListArray(6, Repeat(Null(), 7))).str(),
       {}},
      {"a member typed Object holding a MemberPrimitiveTyped Int32",
       Save()
           .Set("root", ClassHead(5, 1, "SavesValuesData", objectLanindex) + B({8, 8}) + I32(0) +
                            I32(210) + B({1, 0}) + RootRefs())
           .str(),
       {}},
      {"members in another order, and one the record does not have",
       Save()
           .Set("root", ClassHead(5, 1, "SavesValuesData", reordered) + Ref(8) + I32(210) +
                            B({1, 0}) + Ref(3) + Ref(4) + Ref(5) + Ref(6) + Ref(7) + I32(0) +
                            Null())
           .str(),
       {}},
      {"a library record just before a value",
       Save().Patch(Ref(3), Library(20, "X") + Ref(3)).str(),
       {}},
      {"two lists sharing one items array",
       Save().Set("list10", ListWithId(10, 9, Ref(11), 2)).str(),
       [](SavesValuesData& d) {
         // List 10 now refers to items 11 with a `_size` of 2, so it reads as the same {7, 3} as
         // list 9.
         d.dopsmall[0] = {7, 3};
       }},
      {"Int32 arrays as general arrays of primitives",
       Save()
           .Set("progress", B({7}) + I32(3) + B({0}) + I32(1) + I32(7) + B({0, 8}) +
                                Ints({1, 2, 3, 4, 5, 6, 7}))
           .str(),
       {}},
      {"lists in an object array",
       Save().Set("smallhint", B({16}) + I32(6) + I32(7) + Nulls(7)).str(),
       {}},
      {"an Int32 array of length 0 as a list's items",
       Save().Set("items12", IntArray(12, {})).Set("list10", ListWithId(10, 9, Ref(12), 0)).str(),
       [](SavesValuesData& d) { d.dopsmall[0] = {}; }},
      {"bytes after the end record", Save().str() + "trailing", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavesValuesData expected = Save::Content();
    // Calling an empty std::function throws, so rows without a change must be skipped here.
    if (c.change) c.change(expected);
    SavesValuesData data;
    std::string error;
    ASSERT_EQ(DecodeBytes(c.bytes, data, error), SavesValuesData::Outcome::Loaded) << error;
    EXPECT_EQ(savetest::CanonicalLine(data), savetest::CanonicalLine(expected));
  }
}

// 100000 ClassWithId records reusing a class of 2000 members, each filled by one null run:
// 1.4 MB that would stand for 2 * 10^8 values if every run were taken at its word.
Bytes MultipliedNullRuns() {
  // Every member has type Object, which accepts a null, so the runs are well formed and only their
  // total is at fault.
  std::vector<Member> many(2000, Member{"", B({2}), {}});
  Bytes out = Header() + Library(2, "G") + ClassHead(5, 1, "SavesValuesData", many) + Nulls(2000);
  // Each record takes 14 bytes: 1 for the type, 4 for the id, 4 for the metadata and 5 for the
  // run. It still claims 2000 values, so a limit on single runs would not catch this input; the
  // cost has to be added up over the stream.
  for (int32_t id = 2; id < 100002; ++id) out += B({1}) + I32(id) + I32(1) + Nulls(2000);
  return out + End();
}

// A list class without member types whose members after _items are 200000 called _size, each
// stored bare: telling which of them are bare must not look through all members once for each.
// Nothing else uses its metadata, so the stream is read whole and refused for its shape.
Bytes ManyBareLookingMembers() {
  // One `_items` and 200000 `_size` members. Type and info stay empty because record 2 does not
  // store them, which leaves the reader to work out from the names which values are bare.
  std::vector<Member> many(200001, Member{"_size", {}, {}});
  many[0].name = "_items";
  // list10 has to go because it reuses the class of list9 and would need 200001 values itself.
  // dopsmall then becomes all nulls, so that no reference to object 10 is left without a target.
  return Save()
      .Set("list9", ClassHead(2, 9, "L", many) + Ref(11) + Repeat(I32(2), 200000))
      .Drop("list10")
      .Set("dopsmall", ListArray(7, Nulls256(7)))
      .str();
}

// Each array has one slot, filled by the next array written in place, and the innermost holds a
// null. Depth 2 gives array 1 holding array 2 holding null. The root id 1 of Header() names the
// outermost.
Bytes NestedArrays(int depth) {
  Bytes out = Header();
  for (int32_t id = 1; id <= depth; ++id) out += B({16}) + I32(id) + I32(1);
  return out + Null() + End();
}

TEST(SaveReader, HostileInputsReadAsNoFile) {
  std::vector<Member> noCoins = RootMembers();
  // The case built from this list must leave out the value 210 as well, or every later value would
  // be read from the wrong place.
  noCoins.erase(noCoins.begin() + 1);
  std::vector<Member> twoLanindex = RootMembers();
  // coins is renamed and not removed, so the number and types of the values still match
  // RootValues() and the repeated name is the only fault.
  twoLanindex[1].name = "lanindex";
  std::vector<Member> shortLanindex = RootMembers();
  // An Int16 takes two bytes, which is why this case stores lanindex as B({0, 0}) and not as
  // I32(0).
  shortLanindex[0].info = B({7});  // Int16
  std::vector<Member> listNoVersion = ListMembers();
  listNoVersion.pop_back();

  // Each row is meant to have one fault, with the rest of the stream kept well formed, so that the
  // reader cannot stop earlier for a different reason.
  const struct {
    const char* fault;
    // Byte counts follow from the layout. Cut at 30 bytes, the small save has 17 of header, 7 of
    // library, then 1 of record type, 4 of id and 1 of name length: the 15 letters of the class
    // name are needed and 0 are left. An Int32 array of 2^31-1 entries needs 4 * 2147483647 =
    // 8589934588 bytes, which 32 bits cannot hold. Changing a part of Save can shift these
    // numbers.
    const char* reason;  // what the reader's error says, after the byte it stopped at
    // Two dimensions of 65536 multiply to 2^32, which would wrap to 0 in 32 bits and look like an
    // empty array. The length bytes FF 01 mean 127 + 128 = 255, with only the letter G left to
    // read.
    Bytes bytes;
  } cases[] = {
      // Truncation and framing
      {"empty file", "truncated: 1 bytes needed, 0 left", ""},
      {"a header and nothing after it", "truncated: 1 bytes needed, 0 left", Header()},
      {"no stream header", "no stream header", Library(2, "G") + End()},
      {"format version 2.0", "format version 2.0",
       B({0}) + I32(1) + I32(-1) + I32(2) + I32(0) + End()},
      {"no end record", "truncated: 1 bytes needed, 0 left", Save().Drop("end").str()},
      {"cut inside a string", "truncated: 15 bytes needed, 0 left", Save().str().substr(0, 30)},
      {"cut inside an Int32 array", "truncated: 28 bytes needed, 8 left",
       Save().str().substr(0, Save().str().find(Ints({3, 4})))},
      {"unknown record type", "unknown record type 48", Save().Before("end", "x", B({0x30})).str()},
      {"a method call record", "record type 21 cannot stand between objects",
       Save().Before("end", "x", B({21})).str()},
      {"a null record between objects", "record type 10 cannot stand between objects",
       Save().Before("end", "x", Null()).str()},
      {"a reference between objects", "record type 9 cannot stand between objects",
       Save().Before("end", "x", Ref(3)).str()},
      // Lengths and counts
      {"string length past the end", "truncated: 255 bytes needed, 1 left",
       Header() + B({12}) + I32(2) + B({0xFF, 0x01}) + "G"},
      {"string length of six bytes", "string length out of range",
       Header() + B({12}) + I32(2) + B({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) + End()},
      {"string length over 2^31", "string length out of range",
       Header() + B({12}) + I32(2) + B({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
      {"Int32 array longer than the file", "truncated: 8589934588 bytes needed, 256 left",
       Save().Set("progress", B({15}) + I32(3) + I32(INT32_MAX) + B({8}) + I32(1)).str()},
      {"negative array length", "negative array length -1",
       Save().Set("progress", B({15}) + I32(3) + I32(-1) + B({8})).str()},
      {"member count larger than the file", "truncated: 4294967294 bytes needed, 463 left",
       Save()
           .Patch(Str("SavesValuesData") + I32(10), Str("SavesValuesData") + I32(INT32_MAX))
           .str()},
      {"negative member count", "negative member count -10",
       Save().Patch(Str("SavesValuesData") + I32(10), Str("SavesValuesData") + I32(-10)).str()},
      {"array rank 0", "array rank 0",
       Save().Set("smallhint", B({7}) + I32(6) + B({0}) + I32(0) + B({3})).str()},
      {"array rank 1000", "array rank 1000",
       Save().Set("smallhint", B({7}) + I32(6) + B({2}) + I32(1000) + Repeat(I32(1), 1000)).str()},
      {"array dimensions multiplying past 2^31", "array of more than 2^31 elements",
       Save().Set("smallhint", B({7}) + I32(6) + B({2}) + I32(2) + I32(65536) + I32(65536)).str()},
      {"list array claiming 2^31-1 entries",
       "2147483647 values claimed, more than the stream can hold",
       Save().Set("smallhint", ListArray(6, Nulls(INT32_MAX), INT32_MAX)).str()},
      {"null run longer than the array", "a run of 7 nulls where 6 values are left",
       Save().Set("solved", ListArray(5, Ref(9) + Nulls256(7))).str()},
      {"null run of 2^31-1", "a run of 2147483647 nulls where 7 values are left",
       Save().Set("smallhint", ListArray(6, Nulls(INT32_MAX))).str()},
      {"null run of nothing", "a run of 0 nulls",
       Save().Set("smallhint", ListArray(6, Nulls256(0) + Nulls256(7))).str()},
      {"null runs multiplied through reused metadata",
       "the stream would take more than 23513520 bytes of memory", MultipliedNullRuns()},
      {"records nested 100 deep", "records nested too deeply", NestedArrays(100)},
      {"a class of 200000 members called _size", "indexSolvedWords[0]._size appears twice",
       ManyBareLookingMembers()},
      // Ids and references
      {"object id used twice", "object id 11 appears twice",
       Save().Set("items12", IntArray(11, {-1, -1, 0})).str()},
      {"object id 0", "object id 0", Save().Set("items12", IntArray(0, {-1, -1, 0})).str()},
      {"library id defined twice", "library id 2 appears twice",
       Save().Before("progress", "again", Library(2, "G")).str()},
      {"class of a library never defined",
       "class SavesValuesData names library 2, which no earlier record defines",
       Save().Drop("library").str()},
      {"reference to a missing object",
       "object 10 refers to object 99, which the stream does not hold",
       Save().Set("list10", ListWithId(10, 9, Ref(99), 3)).str()},
      {"root id that names no object", "root object 77 is missing",
       Save().Set("header", Header(77)).str()},
      {"ClassWithId before its metadata",
       "ClassWithId refers to metadata 9, which no earlier class record defines",
       Save().Move("list10", "list9").str()},
      {"ClassWithId naming an array as its metadata",
       "ClassWithId refers to metadata 3, which no earlier class record defines",
       Save().Set("list10", ListWithId(10, 3, Ref(12), 3)).str()},
      // Types
      {"overlong UTF-8 in a library name", "string is not valid UTF-8",
       Save().Set("library", Library(2, "\xC0\xAF")).str()},
      {"UTF-16 surrogate written as UTF-8", "string is not valid UTF-8",
       Save().Set("library", Library(2, "\xED\xA0\x80")).str()},
      {"UTF-8 sequence cut short", "string is not valid UTF-8",
       Save().Set("library", Library(2, "G\xE2\x82")).str()},
      {"stray continuation byte in a member name", "string is not valid UTF-8",
       Save().Patch("lanindex", "lan\x80ndex").str()},
      {"MemberPrimitiveTyped of type String", "primitive type 18 cannot hold a value",
       Save().Set("solved", ListArray(5, B({8, 18}) + Str("x") + Nulls256(6))).str()},
      {"primitive type 4", "unknown primitive type 4",
       Save().Set("progress", B({15}) + I32(3) + I32(7) + B({4}) + Repeat(I32(0), 7)).str()},
      {"binary type 9", "unknown binary type 9",
       Save().Patch(B({0, 0, 0, 0, 7, 7, 3}), B({0, 0, 0, 0, 7, 9, 3})).str()},
      // The record's shape
      {"coins missing", "coins is missing",
       Save()
           .Set("root",
                ClassHead(5, 1, "SavesValuesData", noCoins) + I32(0) + B({1, 0}) + RootRefs())
           .str()},
      {"lanindex twice", "lanindex appears twice",
       Save().Set("root", ClassHead(5, 1, "SavesValuesData", twoLanindex) + RootValues()).str()},
      {"lanindex stored as Int16", "lanindex is not an Int32",
       Save()
           .Set("root", ClassHead(5, 1, "SavesValuesData", shortLanindex) + B({0, 0}) + I32(210) +
                            B({1, 0}) + RootRefs())
           .str()},
      {"etap with 6 entries", "etap has 6 entries, not 7",
       Save().Set("etap", IntArray(4, {0, 4, 8, 12, 16, 0})).str()},
      {"etap refers to a string", "etap is not a one-dimensional array",
       Save().Set("etap", Text(4, "0,4,8")).str()},
      {"etap is null", "etap is not a one-dimensional array", Save().Patch(Ref(4), Null()).str()},
      {"Int32 array holding nulls", "progress_ended_levels[0] is not an Int32",
       Save().Set("progress", B({16}) + I32(3) + I32(7) + Nulls(7)).str()},
      {"list array of two dimensions", "smallhint is not a one-dimensional array",
       Save()
           .Set("smallhint",
                B({7}) + I32(6) + B({2}) + I32(2) + I32(7) + I32(1) + B({3}) + Str("L") + Nulls(7))
           .str()},
      {"list entry that is a string", "indexSolvedWords[0] is not a list",
       Save().Set("solved", ListArray(5, Text(20, "7,3") + Nulls256(6))).str()},
      {"_size beyond its items", "indexSolvedWords[0]._size 5 does not fit its 4 items",
       Save().Set("list9", ListWithTypes(9, Ref(11), 5)).str()},
      {"negative _size", "indexSolvedWords[0]._size -1 does not fit its 4 items",
       Save().Set("list9", ListWithTypes(9, Ref(11), -1)).str()},
      {"list without _version", "indexSolvedWords[0]._version is missing",
       Save()
           .Set("list9", ClassHead(4, 9, "L", listNoVersion) + Ref(11) + I32(2))
           .Drop("list10")
           .Set("dopsmall", ListArray(7, Nulls256(7)))
           .str()},
      {"_items holding Int64", "indexSolvedWords[0]._items holds something other than Int32",
       Save()
           .Set("items11", B({15}) + I32(11) + I32(4) + B({9}) + Repeat(I32(7) + I32(0), 4))
           .str()},
      // Cycles
      {"a list that is its own items", "indexSolvedWords[0]._items is not a one-dimensional array",
       Save().Set("list9", ListWithTypes(9, Ref(9), 0)).str()},
      {"an array entry that is the root", "indexSolvedWords[0]._items is missing",
       Save().Set("solved", ListArray(5, Ref(1) + Nulls256(6))).str()},
      {"two lists that are each other's items",
       "indexSolvedWords[0]._items is not a one-dimensional array",
       Save()
           .Set("list9", ListWithTypes(9, Ref(10), 0))
           .Set("list10", ListWithId(10, 9, Ref(9), 0))
           .str()},
      {"an array that contains itself", "indexSolvedWords[0] is not a list",
       Save().Set("solved", ListArray(5, Ref(5) + Nulls256(6))).str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    {
      // The inner block closes the stream, so the bytes are on file before LoadSave() opens it.
      // Truncating keeps the tail of a longer earlier case from following a shorter one.
      std::ofstream file(SavesXMLLogic::path(), std::ios::binary | std::ios::trunc);
      file.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    }
    SavesValuesData data;
    std::string error;
    // Each input goes through the decoder directly, which gives the exact reason, and then through
    // the file, which shows that the caller gets no save at all.
    EXPECT_EQ(DecodeBytes(c.bytes, data, error), SavesValuesData::Outcome::Broken);
    EXPECT_THAT(error, HasSubstr(c.reason));
    // Capture starts after the direct decode, so the count below covers LoadSave() alone.
    engine::LogCapture log;
    EXPECT_FALSE(SavesXMLLogic::LoadSave().has_value());
    EXPECT_EQ(log.Count(kNoSaveFile), 1);
  }
}

TEST(SaveReader, EveryCutOfARealFileReadsAsBroken) {
  const std::vector<uint8_t> bytes =
      savetest::ReadBytes(std::string(PICTILE_SHARED_FIXTURES) + "/save/level0-stage1.atgame");
  // With no bytes the loop below would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(bytes.empty());
  // Lengths run from 0 to one byte short of the whole file. The file must end exactly with its end
  // record: bytes after that record are accepted, so a file with a tail would load from a cut
  // within the tail and fail here.
  for (size_t length = 0; length < bytes.size(); ++length) {
    // A fresh record and error for every cut, so nothing left by a shorter one can affect the
    // result.
    SavesValuesData data;
    std::string error;
    ASSERT_EQ(SavesValuesData::Decode(std::span(bytes.data(), length), data, error),
              SavesValuesData::Outcome::Broken)
        << length;
  }
}

}  // namespace
