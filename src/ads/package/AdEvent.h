#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace ads {

// An event of the package: handlers subscribe and unsubscribe on any thread, and the package raises
// it on its own thread (or on the frame loop, where there are none). Unsubscribing returns only
// when no call of that handler is running, so an unsubscribed handler's owner may go at once; it
// must not be called from within that handler.
template <class Args>
class AdEvent {
 public:
  using Handler = std::function<void(const void* sender, const Args& args)>;
  using Id = uint64_t;

  Id Subscribe(Handler handler) {
    const std::lock_guard lock(m_mutex);
    m_handlers.push_back({++m_lastId, std::move(handler), 0});
    return m_lastId;
  }

  void Unsubscribe(Id id) {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&] {
      for (const Entry& e : m_handlers)
        if (e.id == id) return e.running == 0;
      return true;
    });
    std::erase_if(m_handlers, [&](const Entry& e) { return e.id == id; });
  }

  void Raise(const void* sender, const Args& args) {
    std::vector<std::pair<Id, Handler>> due;
    {
      const std::lock_guard lock(m_mutex);
      for (Entry& e : m_handlers) {
        ++e.running;
        due.emplace_back(e.id, e.handler);
      }
    }
    for (auto& [id, handler] : due) {
      handler(sender, args);
      {
        const std::lock_guard lock(m_mutex);
        for (Entry& e : m_handlers)
          if (e.id == id) --e.running;
      }
      m_idle.notify_all();
    }
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    int running;
  };
  std::mutex m_mutex;
  std::condition_variable m_idle;
  std::vector<Entry> m_handlers;  // guarded by m_mutex
  Id m_lastId = 0;                // guarded by m_mutex
};

}  // namespace ads
