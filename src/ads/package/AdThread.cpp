/*
 * Runs queued tasks one at a time on a worker thread, earliest due first. After may be called from
 * any thread and wakes Loop, which sleeps until the next task is due. In virtual time only Settle
 * moves the clock, so tasks wait until somebody calls it.
 */
#include "ads/package/AdThread.h"

namespace ads {

AdThread::AdThread(bool virtualTime) : m_virtual(virtualTime), m_thread([this] { Loop(); }) {}

AdThread::~AdThread() {
  Stop();
}

void AdThread::Stop() {
  {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  // A second call, such as the destructor's after an explicit Stop, finds nothing to join.
  if (m_thread.joinable()) m_thread.join();
}

double AdThread::Now() const {
  if (m_virtual) {
    const std::lock_guard lock(m_mutex);
    return m_now;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_origin).count();
}

void AdThread::After(double delaySec, std::function<void()> task) {
  const double due = Now() + delaySec;
  {
    const std::lock_guard lock(m_mutex);
    m_tasks.push({due, m_order++, std::move(task)});
  }
  m_wake.notify_all();
}

bool AdThread::DueLocked() const {
  if (m_tasks.empty()) return false;
  if (m_virtual) return m_tasks.top().due <= m_now;
  return m_tasks.top().due <=
         std::chrono::duration<double>(std::chrono::steady_clock::now() - m_origin).count();
}

void AdThread::Settle(double now) {
  std::unique_lock lock(m_mutex);
  m_now = now;
  m_wake.notify_all();
  // A task queued with no delay by a running task is due as well, so it also finishes before this
  // returns. A task must not call Settle itself: m_running stays true until that task ends.
  m_idle.wait(lock, [&] { return m_stop || (!m_running && !DueLocked()); });
}

void AdThread::Loop() {
  std::unique_lock lock(m_mutex);
  while (!m_stop) {
    if (DueLocked()) {
      std::function<void()> run = m_tasks.top().run;
      m_tasks.pop();
      m_running = true;
      // Unlocked while the task runs, because a task may call After, which takes this same
      // non-recursive mutex.
      lock.unlock();
      run();
      lock.lock();
      m_running = false;
      m_idle.notify_all();
    } else if (m_virtual || m_tasks.empty()) {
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
