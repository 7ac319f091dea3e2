/*
 * Holds the tasks in a heap behind one mutex, emptied by a worker thread in Loop or, without one,
 * by the caller of Settle. Either way a task is copied out, popped and run with the mutex
 * released, so that it may call After or Now itself. After wakes the worker to look at the heap
 * again, and so does Settle when it moves the virtual clock.
 */
#include "ads/package/AdScheduler.h"

namespace ads {

AdScheduler::AdScheduler(bool ownThread, bool virtualTime) : m_virtual(virtualTime) {
  if (ownThread) m_thread = std::thread([this] { Loop(); });
}

AdScheduler::~AdScheduler() {
  Stop();
}

void AdScheduler::Stop() {
  {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

double AdScheduler::SteadyNow() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_origin).count();
}

double AdScheduler::Now() const {
  if (m_virtual) {
    const std::lock_guard lock(m_mutex);
    return m_now;
  }
  return SteadyNow();
}

void AdScheduler::After(double delaySec, std::function<void()> task) {
  // Read before the lock is taken: with virtual time Now locks the same mutex, which is not
  // recursive.
  const double due = Now() + delaySec;
  {
    const std::lock_guard lock(m_mutex);
    m_tasks.push({due, m_order++, std::move(task)});
  }
  m_wake.notify_all();
}

bool AdScheduler::DueLocked() const {
  if (m_tasks.empty()) return false;
  return m_tasks.top().due <= (m_virtual ? m_now : SteadyNow());
}

void AdScheduler::Settle(double now) {
  std::unique_lock lock(m_mutex);
  if (m_virtual) m_now = now;
  if (!m_thread.joinable()) {
    // On the frame loop: the due tasks run here, those they ask for at once among them.
    while (!m_stop && DueLocked()) {
      std::function<void()> run = m_tasks.top().run;
      m_tasks.pop();
      lock.unlock();
      run();
      lock.lock();
    }
    return;
  }
  if (!m_virtual) return;
  m_wake.notify_all();
  // m_running covers a task already popped but still at work: the heap alone could look settled
  // while that task may yet ask for another one due now.
  m_idle.wait(lock, [&] { return m_stop || (!m_running && !DueLocked()); });
}

void AdScheduler::Loop() {
  std::unique_lock lock(m_mutex);
  while (!m_stop) {
    if (DueLocked()) {
      std::function<void()> run = m_tasks.top().run;
      m_tasks.pop();
      m_running = true;
      lock.unlock();
      run();
      lock.lock();
      m_running = false;
      m_idle.notify_all();
    } else if (m_virtual || m_tasks.empty()) {
      // Virtual time moves only in Settle, which notifies, so there is no moment to wait for.
      m_wake.wait(lock);
    } else {
      const auto due = m_origin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(m_tasks.top().due));
      m_wake.wait_until(lock, due);
    }
  }
  m_idle.notify_all();
}

}  // namespace ads
