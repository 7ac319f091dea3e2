/*
 * Translates the progress record to and from the binary format of the .NET formatter. Encode
 * writes the root first, then the arrays it refers to, then the lists, then their items, with ids
 * worked out from constants, so the order of writing and the id layout must change together.
 * Decode runs the other way: the reader turns bytes into a graph, and Shape walks it from the
 * root, checking each value before copying it out. A wrong shape travels up as a ShapeError and
 * ends as an error text.
 */
#include "state/SavesValuesData.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "nrbf/Graph.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

constexpr int32_t kLanguages = Translation::kLanguages;
constexpr std::string_view kRootClass = "SavesValuesData";
// The module that defines the record, as the .NET formatter names it.
constexpr std::string_view kLibrary = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kListType =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// This order, the one in RootTypes and the order in which Encode writes the values must agree, as
// the stream gives the values without names. Reading goes by name and does not depend on it.
constexpr std::array<std::string_view, 10> kRootMembers = {
    "lanindex",         "coins",     "sound",    "rate",   "progress_ended_levels", "etap",
    "indexSolvedWords", "smallhint", "dopsmall", "bighint"};
constexpr std::array<std::string_view, 3> kListMembers = {"_items", "_size", "_version"};

// Ids of the root's records: the root, the library, then the six arrays in member order.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;
// The six arrays take ids 3 to 8, so lists begin at 9. List k of the a-th list array has id 9 + a
// * kLanguages + k, and the items arrays follow after all four groups.
constexpr int32_t kFirstListId = kFirstArrayId + 6;
constexpr int32_t kFirstItemsId = kFirstListId + 4 * kLanguages;

const std::array<MemberType, 10>& RootTypes() {
  // Static because it is built at run time and the member types below are made from it just once.
  static const std::string listArray = std::string(kListType) + "[]";
  static const std::array<MemberType, 10> types = {MemberType::Primitive(PrimitiveType::Int32),
                                                   MemberType::Primitive(PrimitiveType::Int32),
                                                   MemberType::Primitive(PrimitiveType::Boolean),
                                                   MemberType::Primitive(PrimitiveType::Boolean),
                                                   MemberType::PrimitiveArray(PrimitiveType::Int32),
                                                   MemberType::PrimitiveArray(PrimitiveType::Int32),
                                                   MemberType::SystemClass(listArray),
                                                   MemberType::SystemClass(listArray),
                                                   MemberType::SystemClass(listArray),
                                                   MemberType::SystemClass(listArray)};
  return types;
}

const std::array<MemberType, 3>& ListTypes() {
  static const std::array<MemberType, 3> types = {MemberType::PrimitiveArray(PrimitiveType::Int32),
                                                  MemberType::Primitive(PrimitiveType::Int32),
                                                  MemberType::Primitive(PrimitiveType::Int32)};
  return types;
}

const MemberType& ListElementType() {
  static const MemberType type = MemberType::SystemClass(kListType);
  return type;
}

// What the "types when needed" style leaves bare: the root's four primitives and the list's
// two counters. Lists are known by their items member, whatever their type is called.
void BareMembers(const nrbf::ClassInfo& info, std::span<MemberType> types) {
  const std::span<const std::string_view> names = info.memberNames;
  if (info.name == kRootClass) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == "lanindex" || names[i] == "coins") {
        types[i] = MemberType::Primitive(PrimitiveType::Int32);
      } else if (names[i] == "sound" || names[i] == "rate") {
        types[i] = MemberType::Primitive(PrimitiveType::Boolean);
      }
    }
    return;
  }
  // A class without an items member is no list, so its types are left alone.
  if (std::find(names.begin(), names.end(), "_items") == names.end()) return;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "_size" || names[i] == "_version") {
      types[i] = MemberType::Primitive(PrimitiveType::Int32);
    }
  }
}

// A well-formed stream of the wrong shape; unwinds to Decode.
struct ShapeError {
  std::string what;
};

// Names the value under check, such as dopsmall[3]._size; spelled out only for an error.
struct Where {
  // An index of -1 or a null member leaves that part out of the text, so {"coins"} gives just
  // "coins".
  const char* field;
  int index = -1;
  const char* member = nullptr;

  std::string Text() const {
    std::string text = field;
    if (index >= 0) {
      text += '[';
      text += std::to_string(index);
      text += ']';
    }
    if (member) text += std::string(".") + member;
    return text;
  }
  Where Member(const char* name) const { return {field, index, name}; }
};

// Reads the record out of a graph that it only refers to, so the graph must outlive it. The
// numbers are copied into the result, which can then be kept after the graph is gone.
class Shape {
 public:
  explicit Shape(const nrbf::Graph& graph) : m_graph(graph) {}

  SavesValuesData Record(const nrbf::Object& root) const {
    SavesValuesData data;
    // Members are looked up by name, so their order in the file is free and extra ones are
    // ignored, while a missing or repeated one is an error.
    data.lanindex = Int32Of(Member(root, {"lanindex"}), {"lanindex"});
    data.coins = Int32Of(Member(root, {"coins"}), {"coins"});
    data.sound = BooleanOf(Member(root, {"sound"}), {"sound"});
    data.rate = BooleanOf(Member(root, {"rate"}), {"rate"});
    data.progress_ended_levels = Counts(root, "progress_ended_levels");
    data.etap = Counts(root, "etap");
    data.indexSolvedWords = Lists(root, "indexSolvedWords");
    data.smallhint = Lists(root, "smallhint");
    data.dopsmall = Lists(root, "dopsmall");
    data.bighint = Lists(root, "bighint");
    return data;
  }

 private:
  // The index of the member the last part of `where` names.
  static size_t MemberIndex(const nrbf::Object& object, const Where& where) {
    // The member name wins when there is one: for dopsmall[3]._size the search is for "_size",
    // while for plain "coins" it is for the field.
    const std::string_view name = where.member ? where.member : where.field;
    size_t found = SIZE_MAX;
    const std::span<const std::string_view> names = object.classInfo->memberNames;
    // Bounded by both lengths, so an index that is returned fits the values as well as the names.
    for (size_t i = 0; i < names.size() && i < object.values.size(); ++i) {
      if (names[i] != name) continue;
      // The search goes on after a hit to catch a second one; taking either would be a guess about
      // which value counts.
      if (found != SIZE_MAX) throw ShapeError{where.Text() + " appears twice"};
      found = i;
    }
    if (found == SIZE_MAX) throw ShapeError{where.Text() + " is missing"};
    return found;
  }
  static const nrbf::Value& Member(const nrbf::Object& object, const Where& where) {
    return object.values[MemberIndex(object, where)];
  }

  static int32_t Int32Of(nrbf::Value value, const Where& where) {
    const std::optional<int32_t> number = value.AsInt32();
    if (!number) throw ShapeError{where.Text() + " is not an Int32"};
    return *number;
  }

  static bool BooleanOf(nrbf::Value value, const Where& where) {
    const std::optional<bool> flag = value.AsBoolean();
    if (!flag) throw ShapeError{where.Text() + " is not a Boolean"};
    return *flag;
  }

  const nrbf::Object& ArrayOf(const nrbf::Value& value, const Where& where) const {
    const nrbf::Object* array = m_graph.Resolve(value);
    // Resolve gives null for a value that leads to no object, and that is refused together with
    // objects that are not arrays and arrays of several dimensions.
    if (!array || array->kind != nrbf::Object::Kind::Array || array->lengths.size() != 1) {
      throw ShapeError{where.Text() + " is not a one-dimensional array"};
    }
    return *array;
  }

  const nrbf::Object& LanguageArray(const nrbf::Object& root, const char* name) const {
    const nrbf::Object& array = ArrayOf(Member(root, {name}), {name});
    // The length must match exactly, since the callers index the array by language from 0 to
    // kLanguages - 1.
    if (array.Length() != kLanguages) {
      throw ShapeError{std::string(name) + " has " + std::to_string(array.Length()) +
                       " entries, not " + std::to_string(kLanguages)};
    }
    return array;
  }

  SaveValue::Counts Counts(const nrbf::Object& root, const char* name) const {
    const nrbf::Object& array = LanguageArray(root, name);
    SaveValue::Counts counts{};
    for (int k = 0; k < kLanguages; ++k) {
      counts[static_cast<size_t>(k)] = Int32Of(array.Element(static_cast<size_t>(k)), {name, k});
    }
    return counts;
  }

  SaveValue::Lists Lists(const nrbf::Object& root, const char* name) const {
    const nrbf::Object& array = LanguageArray(root, name);
    SaveValue::Lists lists;
    for (int k = 0; k < kLanguages; ++k) {
      const nrbf::Value entry = array.Element(static_cast<size_t>(k));
      if (entry.IsNull()) continue;  // a missing list reads as an empty one
      lists[static_cast<size_t>(k)] = List(entry, {name, k});
    }
    return lists;
  }

  IntList List(const nrbf::Value& value, const Where& where) const {
    const nrbf::Object* list = m_graph.Resolve(value);
    if (!list || list->kind != nrbf::Object::Kind::Class) {
      throw ShapeError{where.Text() + " is not a list"};
    }
    const Where itemsAt = where.Member("_items");
    const Where sizeAt = where.Member("_size");
    const Where versionAt = where.Member("_version");
    // Lists share their metadata, so its members are looked up once for all of them.
    if (list->classInfo != m_listClass) {
      m_listMembers = {MemberIndex(*list, itemsAt), MemberIndex(*list, sizeAt),
                       MemberIndex(*list, versionAt)};
      m_listClass = list->classInfo;
    }
    const nrbf::Value& itemsValue = list->values[m_listMembers[0]];
    const int32_t size = Int32Of(list->values[m_listMembers[1]], sizeAt);
    const int32_t version = Int32Of(list->values[m_listMembers[2]], versionAt);
    const nrbf::Object& items = ArrayOf(itemsValue, itemsAt);
    // Checked here because FromItems would quietly return an empty list for such a size, and the
    // player's progress would vanish without an error. A size of 5 over 4 items fails; 3 over 4 is
    // a list with one spare entry.
    if (size < 0 || static_cast<size_t>(size) > items.Length()) {
      throw ShapeError{sizeAt.Text() + " " + std::to_string(size) + " does not fit its " +
                       std::to_string(items.Length()) + " items"};
    }
    std::vector<int32_t> numbers;
    // Fills the vector with the whole items array, spare entries included, so the capacity
    // survives a load and save.
    if (!items.Int32s(numbers)) {
      throw ShapeError{itemsAt.Text() + " holds something other than Int32"};
    }
    return IntList::FromItems(std::move(numbers), size, version);
  }

  const nrbf::Graph& m_graph;
  // Mutable because the reading methods are const and this is just a remembered lookup. It
  // compares pointers, which holds as long as the graph lives.
  mutable const nrbf::ClassInfo* m_listClass = nullptr;
  mutable std::array<size_t, 3> m_listMembers{};  // _items, _size, _version
};

}  // namespace

SavesValuesData::SavesValuesData(const SaveValue& saveVal)
    : lanindex(saveVal.lanindex),
      coins(saveVal.coins),
      sound(saveVal.sound),
      rate(saveVal.rate),
      progress_ended_levels(saveVal.progress_ended_levels),
      etap(saveVal.etap),
      indexSolvedWords(saveVal.indexSolvedWords),
      smallhint(saveVal.smallhint),
      dopsmall(saveVal.dopsmall),
      bighint(saveVal.bighint) {}

std::vector<uint8_t> SavesValuesData::Encode() const {
  nrbf::Writer out;
  // Room for the whole record up front, so the buffer need not grow while writing.
  out.Reserve(8192);  // a full record takes about 4.3 KB
  out.SerializedStreamHeader(kRootId, -1);
  out.BinaryLibrary(kLibraryId, kLibrary);
  out.ClassWithMembersAndTypes(kRootId, kRootClass, kRootMembers, RootTypes(), kLibraryId);
  out.Int32(lanindex);
  out.Int32(coins);
  out.Boolean(sound);
  out.Boolean(rate);
  // The six arrays are written as references to ids 3 to 8, whose contents follow once the root is
  // complete.
  for (int32_t id = kFirstArrayId; id < kFirstListId; ++id) out.MemberReference(id);

  out.ArraySinglePrimitive(kFirstArrayId, progress_ended_levels);
  out.ArraySinglePrimitive(kFirstArrayId + 1, etap);
  // Same order as the last four entries of kRootMembers; swapping two would store one list's data
  // under another's name.
  const std::array<const SaveValue::Lists*, 4> arrays = {&indexSolvedWords, &smallhint, &dopsmall,
                                                         &bighint};
  int32_t listId = kFirstListId;
  for (size_t a = 0; a < arrays.size(); ++a) {
    out.BinaryArraySingle(kFirstArrayId + 2 + static_cast<int32_t>(a), kLanguages,
                          ListElementType());
    // These ids point forward to lists that are not written yet. The loop further down must hand
    // them out again in the same order, and it therefore starts from kFirstListId too.
    for (int32_t k = 0; k < kLanguages; ++k) out.MemberReference(listId++);
  }

  // Items arrays take ids in the order the lists refer to them; lists without capacity share
  // one empty array, as lists fresh from .NET do.
  std::vector<const IntList*> itemsOwners;
  // Zero means no empty array has been given an id yet; real ids start at 1.
  int32_t sharedEmptyId = 0;
  listId = kFirstListId;
  for (const SaveValue::Lists* lists : arrays) {
    for (const IntList& list : *lists) {
      // The first list carries the full class description, and the later ones just name its id,
      // which keeps the file small.
      if (listId == kFirstListId) {
        out.SystemClassWithMembersAndTypes(listId, kListType, kListMembers, ListTypes());
      } else {
        out.ClassWithId(listId, kFirstListId);
      }
      ++listId;
      int32_t itemsId;
      // In a newly constructed record the first indexSolvedWords list gets kFirstItemsId for its
      // empty array, and the other lists without capacity refer to it again, while dopsmall lists
      // that hold zeros each take the next free id.
      if (list.Capacity() == 0 && sharedEmptyId != 0) {
        itemsId = sharedEmptyId;
      } else {
        itemsId = kFirstItemsId + static_cast<int32_t>(itemsOwners.size());
        itemsOwners.push_back(&list);
        if (list.Capacity() == 0) sharedEmptyId = itemsId;
      }
      out.MemberReference(itemsId);
      out.Int32(list.Count());
      out.Int32(list.Version());
    }
  }
  // Position i in itemsOwners is the id kFirstItemsId + i handed out above, so writing in this
  // order makes each reference meet its array. Items() includes the spare zeros, which is how the
  // capacity is stored.
  for (size_t i = 0; i < itemsOwners.size(); ++i) {
    out.ArraySinglePrimitive(kFirstItemsId + static_cast<int32_t>(i), itemsOwners[i]->Items());
  }
  out.MessageEnd();
  return out.Take();
}

SavesValuesData::Outcome SavesValuesData::Decode(std::span<const uint8_t> bytes,
                                                 SavesValuesData& out, std::string& error) {
  // The offset of the failing byte goes into the error text, which helps to tell a cut-off file
  // from a damaged one.
  nrbf::Reader::Result read = nrbf::Reader::Read(bytes, BareMembers);
  if (!read.graph) {
    error = "byte " + std::to_string(read.offset) + ": " + read.error;
    return Outcome::Broken;
  }
  const nrbf::Object* root = read.graph->Root();
  if (root->kind != nrbf::Object::Kind::Class || root->classInfo->name != kRootClass) {
    // A readable stream with another root gets its own outcome and leaves error untouched, so the
    // caller can tell it from a broken record.
    return Outcome::OtherRoot;
  }
  try {
    // The record is built completely before it is assigned, so after a ShapeError out still holds
    // what it had.
    out = Shape(*read.graph).Record(*root);
  } catch (const ShapeError& shape) {
    error = shape.what;
    return Outcome::Broken;
  }
  return Outcome::Loaded;
}
