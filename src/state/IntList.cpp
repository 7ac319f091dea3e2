/*
 * Keeps the values in the first m_size entries of a vector whose full length is the capacity, with
 * zeros behind them. Methods that alter the list restore those zeros and bump the counter, since
 * the save file stores the spare entries and the counter too.
 */
#include "state/IntList.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

IntList::IntList(std::initializer_list<int32_t> values) {
  for (int32_t value : values) Add(value);
}

IntList IntList::WithCapacity(int32_t capacity) {
  IntList list;
  list.m_items.assign(static_cast<size_t>(std::max(capacity, 0)), 0);
  return list;
}

IntList IntList::FromItems(std::vector<int32_t> items, int32_t size, int32_t version) {
  IntList list;
  if (size < 0 || static_cast<size_t>(size) > items.size()) return list;
  list.m_items = std::move(items);
  list.m_size = size;
  list.m_version = version;
  return list;
}

void IntList::Changed() {
  // Added as unsigned, so 2147483647 steps to -2147483648 instead of overflowing.
  m_version = static_cast<int32_t>(static_cast<uint32_t>(m_version) + 1u);
}

void IntList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= m_size) {
    throw std::out_of_range("IntList index " + std::to_string(index) + " of " +
                            std::to_string(m_size));
  }
}

int32_t IntList::operator[](int32_t index) const {
  CheckIndex(index);
  return m_items[static_cast<size_t>(index)];
}

void IntList::Set(int32_t index, int32_t value) {
  CheckIndex(index);
  m_items[static_cast<size_t>(index)] = value;
  Changed();
}

void IntList::Add(int32_t value) {
  if (m_size == Capacity()) {
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    if (m_size == kLargest) throw std::length_error("IntList is full");
    // Doubling from 4 gives 4, 8, 16; above half the int32 range it jumps straight to the maximum,
    // as doubling would overflow.
    const int32_t grown =
        m_items.empty() ? 4 : (Capacity() > kLargest / 2 ? kLargest : Capacity() * 2);
    m_items.resize(static_cast<size_t>(grown), 0);
  }
  m_items[static_cast<size_t>(m_size++)] = value;
  Changed();
}

void IntList::Clear() {
  std::fill(m_items.begin(), m_items.begin() + m_size, 0);
  m_size = 0;
  Changed();
}

void IntList::RemoveAt(int32_t index) {
  CheckIndex(index);
  // Removing index 1 from 5, 7, 9 copies the 9 down, giving 5, 9, 9; the next line then zeroes the
  // stale last entry.
  std::copy(m_items.begin() + index + 1, m_items.begin() + m_size, m_items.begin() + index);
  m_items[static_cast<size_t>(--m_size)] = 0;
  Changed();
}

bool IntList::Remove(int32_t value) {
  const int32_t index = IndexOf(value);
  // A value that is not found leaves the change counter alone.
  if (index < 0) return false;
  RemoveAt(index);
  return true;
}

int32_t IntList::IndexOf(int32_t value) const {
  const auto found = std::find(begin(), end(), value);
  return found == end() ? -1 : static_cast<int32_t>(found - begin());
}

bool operator==(const IntList& a, const IntList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
