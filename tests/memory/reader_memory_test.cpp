// What the save reader takes from the heap, against the bound it states: hostile streams made of
// the cheapest records of each kind, and a real save file. Every allocation of this process
// goes through the counting operator new below.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "nrbf/Reader.h"

namespace {

size_t g_current = 0;
size_t g_peak = 0;

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  g_current += malloc_usable_size(block);
  if (g_current > g_peak) g_peak = g_current;
  return block;
}
// GCC takes the free below for a mismatch with the operator new above, which is its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
  if (!block) return;
  g_current -= malloc_usable_size(block);
  std::free(block);
}
#pragma GCC diagnostic pop
void operator delete(void* block, size_t) noexcept {
  operator delete(block);
}

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}
void PutI32(Bytes& out, int64_t value) {
  const auto bits = static_cast<uint32_t>(value);
  Put(out, {static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
            static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24)});
}
Bytes Header() {
  Bytes out;
  Put(out, {0});
  PutI32(out, 1);
  PutI32(out, -1);
  PutI32(out, 1);
  PutI32(out, 0);
  return out;
}

constexpr int kRecords = 200000;  // streams of one to two megabytes

// Each builder fills a stream with one kind of record, each as short as the format allows.
Bytes EmptyStrings(int32_t idStep) {
  Bytes out = Header();
  for (int i = 1; i <= kRecords; ++i) {
    Put(out, {6});
    PutI32(out, static_cast<int64_t>(i) * idStep);
    Put(out, {0});
  }
  Put(out, {11});
  return out;
}

Bytes ReusedEmptyClass() {
  Bytes out = Header();
  Put(out, {2});  // SystemClassWithMembers, no name, no members
  PutI32(out, 1);
  Put(out, {0});
  PutI32(out, 0);
  for (int i = 2; i <= kRecords; ++i) {
    Put(out, {1});
    PutI32(out, i);
    PutI32(out, 1);
  }
  Put(out, {11});
  return out;
}

Bytes SingleNulls() {
  Bytes out = Header();
  Put(out, {16});  // ArraySingleObject
  PutI32(out, 1);
  PutI32(out, kRecords * 8);
  out.insert(out.end(), static_cast<size_t>(kRecords) * 8, 10);
  Put(out, {11});
  return out;
}

Bytes NamelessMembers() {
  Bytes out = Header();
  Put(out, {2});  // SystemClassWithMembers: names only, every value a record
  PutI32(out, 1);
  Put(out, {0});
  PutI32(out, kRecords * 4);
  out.insert(out.end(), static_cast<size_t>(kRecords) * 4, 0);
  out.insert(out.end(), static_cast<size_t>(kRecords) * 4, 10);
  Put(out, {11});
  return out;
}

Bytes Chars() {
  Bytes out = Header();
  Put(out, {16});
  PutI32(out, 1);
  PutI32(out, kRecords * 2);
  for (int i = 0; i < kRecords * 2; ++i) Put(out, {8, 3, 'a'});  // MemberPrimitiveTyped Char
  Put(out, {11});
  return out;
}

Bytes Libraries() {
  Bytes out = Header();
  for (int i = 2; i <= kRecords; ++i) {
    Put(out, {12});
    PutI32(out, i);
    Put(out, {0});
  }
  Put(out, {6});
  PutI32(out, 1);
  Put(out, {0, 11});
  return out;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

TEST(ReaderMemory, NoStreamTakesMoreThanTheBoundOfItsSize) {
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty strings under dense ids", EmptyStrings(1)},
      {"empty strings under ids too far apart for a table", EmptyStrings(-7919)},
      {"objects reusing an empty class", ReusedEmptyClass()},
      {"an object array of single null records", SingleNulls()},
      {"a class of nameless members", NamelessMembers()},
      {"an object array of Char values", Chars()},
      {"libraries", Libraries()},
      {"a save file",
       ReadFile(std::string(PICTILE_SHARED_FIXTURES) + "/save/level0-stage1.atgame")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), 100u);
    const size_t before = g_current;
    g_peak = g_current;
    {
      const nrbf::Reader::Result read = nrbf::Reader::Read(c.bytes);
      std::printf("%-52s %8zu bytes: %s, peak %.1f bytes a byte\n", c.name, c.bytes.size(),
                  read.graph ? "read" : read.error.c_str(),
                  static_cast<double>(g_peak - before) / static_cast<double>(c.bytes.size()));
    }
    EXPECT_LE(g_peak - before, nrbf::Reader::MemoryBound(c.bytes.size()));
    EXPECT_EQ(g_current, before);
  }
}

}  // namespace
