/*
 * Numbers each flush it asks of the platform and judges a write by the highest numbers reported as
 * ended well and as failed.
 */
#include "engine/Durability.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct Flushes {
  Durability::Flusher flusher;
  uint64_t asked = 0;
  uint64_t lastOk = 0;
  uint64_t lastFailed = 0;
};

Flushes& Shared() {
  static Flushes flushes;
  return flushes;
}

}  // namespace

void Durability::SetFlusher(Flusher flusher) {
  Shared().flusher = std::move(flusher);
}

uint64_t Durability::AfterWrite() {
  Flushes& s = Shared();
  if (!s.flusher) return 0;
  const uint64_t flush = ++s.asked;
  s.flusher(flush);
  return flush;
}

void Durability::Flushed(uint64_t flush, bool ok) {
  Flushes& s = Shared();
  uint64_t& last = ok ? s.lastOk : s.lastFailed;
  // Reports may come out of order, so a late, lower number changes nothing.
  last = std::max(last, flush);
}

Durability::State Durability::Of(uint64_t flush) {
  const Flushes& s = Shared();
  // Success is checked first: once 3 ends well, a failed 2 is Lasting too.
  if (flush == 0 || s.lastOk >= flush) return State::Lasting;
  return s.lastFailed >= flush ? State::Failed : State::Flushing;
}

}  // namespace engine
