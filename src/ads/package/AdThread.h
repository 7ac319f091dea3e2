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

// The house-ads package's own thread: it runs tasks at their time, in time order (ties in the
// order they were asked for). Its clock is the steady clock, or, with virtual time, the time the
// frame loop hands to Settle, so that a headless run replays exactly.
class AdThread {
 public:
  explicit AdThread(bool virtualTime);
  ~AdThread();
  AdThread(const AdThread&) = delete;
  AdThread& operator=(const AdThread&) = delete;

  // Seconds on the thread's clock.
  double Now() const;
  // Runs the task on the thread once its clock has passed `delaySec` from now.
  void After(double delaySec, std::function<void()> task);
  // With virtual time: moves the clock to `now` and returns once every task due by then has run.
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
  std::thread m_thread;  // last: it starts once everything above is ready
};

}  // namespace ads
