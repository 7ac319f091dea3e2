#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace platform {

// A bounded map that drops its least recently used entry, handing it to `release` (which frees
// what the value holds), when an insert would exceed the capacity. Values stay where they are
// until they are dropped.
template <class Key, class Value>
class LruCache {
 public:
  LruCache(size_t capacity, std::function<void(Value&)> release)
      : m_capacity(capacity), m_release(std::move(release)) {}
  ~LruCache() { Clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value of key, now the most recently used; null when there is none.
  Value* Find(const Key& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) return nullptr;
    m_entries.splice(m_entries.end(), m_entries, it->second);
    return &it->second->second;
  }

  // Stores a value for a key that Find did not know, dropping the oldest entry when full.
  Value& Insert(const Key& key, Value value) {
    if (m_entries.size() >= m_capacity && !m_entries.empty()) {
      m_release(m_entries.front().second);
      m_index.erase(m_entries.front().first);
      m_entries.pop_front();
    }
    m_entries.emplace_back(key, std::move(value));
    m_index[key] = std::prev(m_entries.end());
    return m_entries.back().second;
  }

  void Clear() {
    for (auto& entry : m_entries) m_release(entry.second);
    m_entries.clear();
    m_index.clear();
  }

  size_t Size() const { return m_entries.size(); }

 private:
  using Entries = std::list<std::pair<Key, Value>>;  // least recently used first
  size_t m_capacity;
  std::function<void(Value&)> m_release;
  Entries m_entries;
  std::map<Key, typename Entries::iterator> m_index;
};

}  // namespace platform
