#pragma once
// One thread of its own that runs jobs handed to it, one at a time, while
// the caller does other work and then waits for the job: the second block
// of a table export. The same thread serves the whole export, so what it
// keeps per thread (the days a date column has seen) lasts, and no thread
// is started per block.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace control {

class BlockWorker {
 public:
  BlockWorker();   // starts the thread; started() is false when none could be had
  ~BlockWorker();  // waits for a job still running, then ends the thread
  BlockWorker(const BlockWorker&) = delete;
  BlockWorker& operator=(const BlockWorker&) = delete;

  bool started() const { return m_thread.joinable(); }
  // Hands `job` over; the previous one must have been waited for.
  void run(std::function<void()> job);
  // Returns once the job handed over last is done.
  void wait();

 private:
  void loop();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::function<void()> m_job;
  bool m_busy = false;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace control
