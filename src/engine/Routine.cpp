/*
 * Runs coroutines by the clock: await_suspend stores an absolute wake time in the promise, and
 * Advance resumes the coroutine once now reaches it.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"

namespace engine {

bool Routine::Advance(double now) {
  if (Done()) return true;
  if (now + 1e-6 >= m_handle.promise().resumeAt)  // float seconds and summed frames round
    m_handle.resume();
  return m_handle.done();
}

void WaitSeconds::await_suspend(
    std::coroutine_handle<Routine::promise_type> handle) const noexcept {
  handle.promise().resumeAt = Engine::Get().Time() + static_cast<double>(seconds);
}

}  // namespace engine
