#include "control/export/block_worker.h"

#include <system_error>

namespace control {

// Runs jobs on one worker thread: run() stores the job and sets m_busy under the mutex, loop()
// takes it, runs it and clears m_busy, and wait() and the destructor block on the same condition
// variable until m_busy is false.
BlockWorker::BlockWorker() {
  try {
    m_thread = std::thread([this] { loop(); });
  } catch (const std::system_error&) {
    // No thread to be had: the caller does the work itself.
  }
}

BlockWorker::~BlockWorker() {
  if (!started()) return;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_busy; });
    m_stop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void BlockWorker::run(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_job = std::move(job);
    m_busy = true;
  }
  m_changed.notify_all();
}

void BlockWorker::wait() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [&] { return !m_busy; });
}

void BlockWorker::loop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (true) {
    m_changed.wait(lock, [&] { return m_stop || m_busy; });
    if (m_stop) return;
    // The job is moved out and run without the lock, so wait() and the destructor can take the
    // mutex while it runs.
    const std::function<void()> job = std::move(m_job);
    lock.unlock();
    job();
    lock.lock();
    m_busy = false;
    m_changed.notify_all();
  }
}

}  // namespace control
