#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// A growable list of int32 that behaves like the save file's list type: an items array whose
// length is the capacity (0, then 4, 8, 16, ... as values are added), a size, and a counter of
// changes that wraps around in 32 bits. The save file stores all three, so a list read back has
// the same spare capacity.
class IntList {
 public:
  IntList() = default;
  IntList(std::initializer_list<int32_t> values);
  // An empty list whose items array already has `capacity` entries.
  static IntList WithCapacity(int32_t capacity);
  // A list as stored: the items array (capacity entries), how many of them are in use, and the
  // change counter. Returns an empty list when size is outside 0..items.size().
  static IntList FromItems(std::vector<int32_t> items, int32_t size, int32_t version);

  int32_t Count() const { return m_size; }
  int32_t Capacity() const { return static_cast<int32_t>(m_items.size()); }
  int32_t Version() const { return m_version; }
  bool Empty() const { return m_size == 0; }

  // Checked: an index outside 0..Count()-1 throws std::out_of_range.
  int32_t operator[](int32_t index) const;
  void Set(int32_t index, int32_t value);

  void Add(int32_t value);
  void Clear();  // keeps the capacity
  void RemoveAt(int32_t index);
  bool Remove(int32_t value);  // the first equal value; false when there is none
  bool Contains(int32_t value) const { return IndexOf(value) >= 0; }
  int32_t IndexOf(int32_t value) const;  // -1 when absent

  std::span<const int32_t> Values() const { return {m_items.data(), static_cast<size_t>(m_size)}; }
  // The whole items array, spare capacity (zeros) included.
  std::span<const int32_t> Items() const { return m_items; }
  const int32_t* begin() const { return m_items.data(); }
  const int32_t* end() const { return m_items.data() + m_size; }

  // Equal values in equal order; capacity and change counter do not count.
  friend bool operator==(const IntList& a, const IntList& b);

 private:
  void CheckIndex(int32_t index) const;
  void Changed();

  std::vector<int32_t> m_items;  // always Capacity() entries; those from m_size on are 0
  int32_t m_size = 0;
  int32_t m_version = 0;
};
