#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A timed routine: a coroutine that runs on the main thread and waits with
// `co_await WaitSeconds{0.3f}`. It runs at once up to its first wait; after that it is resumed in
// the first frame whose time has reached the end of the wait. Owned by a component, ended with it.
class Routine {
 public:
  struct promise_type {
    double resumeAt = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Done() const { return !m_handle || m_handle.done(); }
  // Resumes the routine when its wait is over at time `now`; true once it has finished.
  bool Advance(double now);

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
  void Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  std::coroutine_handle<promise_type> m_handle;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
