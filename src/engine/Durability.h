#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Whether what the file system took is on lasting storage. On the desktop a write is lasting once
// it returns; a platform whose storage is flushed later (a browser's IndexedDB) sets a flusher and
// reports the outcome of every flush it was asked for. Main thread only.
class Durability {
 public:
  // Starts a flush of everything written so far; its outcome comes back through Flushed.
  using Flusher = std::function<void(uint64_t flush)>;
  // The platform, once at start-up; an empty one makes every write lasting when it returns.
  static void SetFlusher(Flusher flusher);
  // The writer, after a write the file system took: 0 when it is lasting already, else the
  // number of the flush it asked for (1, 2, ...).
  static uint64_t AfterWrite();
  // The platform: flush `flush` ended; `ok` when everything written before it was asked is on
  // lasting storage. Reports may come in any order.
  static void Flushed(uint64_t flush, bool ok);

  enum class State { Lasting, Flushing, Failed };
  // A flush that ended well covers every earlier number too.
  static State Of(uint64_t flush);
};

}  // namespace engine
