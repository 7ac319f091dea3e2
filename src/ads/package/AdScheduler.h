#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace ads {

// Runs the house-ads package's tasks at their time, in time order (ties in the order they were
// asked for): on a thread of its own, or, where the game has no threads (a browser), on the frame
// loop at its drain point (Settle). Its clock is the steady clock, or, with virtual time, the time
// the frame loop hands to Settle, so that a headless run replays exactly.
class AdScheduler {
 public:
  AdScheduler(bool ownThread, bool virtualTime);
  ~AdScheduler();
  AdScheduler(const AdScheduler&) = delete;
  AdScheduler& operator=(const AdScheduler&) = delete;

  // Seconds on the scheduler's clock.
  double Now() const;
  // Runs the task once the clock has passed `delaySec` from now.
  void After(double delaySec, std::function<void()> task);
  // The frame loop's drain point, at game time `now`. On the frame loop it runs every task due,
  // here; with virtual time the clock moves to `now` and this returns once every task due by then
  // has run. A thread of its own on the steady clock runs its tasks without it.
  void Settle(double now);
  // Ends the thread after the task it runs; the tasks not yet due never run. Also on destruction.
  void Stop();

 private:
  struct Task {
    double due;
    uint64_t order;
    std::function<void()> run;
    bool operator>(const Task& other) const {
      return due != other.due ? due > other.due : order > other.order;
    }
  };
  void Loop();
  bool DueLocked() const;
  double SteadyNow() const;

  const bool m_virtual;
  const std::chrono::steady_clock::time_point m_origin = std::chrono::steady_clock::now();
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // new task, new time, or stop
  std::condition_variable m_idle;  // a task has run
  std::priority_queue<Task, std::vector<Task>, std::greater<>> m_tasks;
  double m_now = 0;  // the virtual clock
  uint64_t m_order = 0;
  bool m_running = false;
  bool m_stop = false;
  std::thread m_thread;  // last: it starts once everything above is ready; none on the frame loop
};

}  // namespace ads
