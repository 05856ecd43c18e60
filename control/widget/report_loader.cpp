/*
 * Runs engine::OpenReport on Qt's global thread pool, one Job per start(), and delivers the result
 * on the user-interface thread. The worker writes progress into the Job's atomics and stops when
 * its cancelled flag is set; a 50 ms timer emits those numbers. Each finished future calls
 * finish(), which emits only when its Job is still m_current. In this way cancel() or a newer
 * start() silences older loads, while m_running keeps their futures for the destructor to await.
 */
#include "control/widget/report_loader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <new>

#include "control/engine/report_opener.h"

namespace widget {

ReportLoader::ReportLoader(QObject* parent) : QObject(parent) {
  // Progress is polled rather than signalled from the worker: a data pass
  // reports far more often than a progress bar can usefully repaint.
  m_pollTimer.setInterval(50);
  connect(&m_pollTimer, &QTimer::timeout, this, &ReportLoader::poll);
}

ReportLoader::~ReportLoader() {
  cancel();
  // Every future still listed is awaited, including cancelled ones whose results are dropped.
  for (QFuture<Outcome>& future : m_running) future.waitForFinished();
}

void ReportLoader::start(const engine::ReportSource& source, const engine::EngineError& resolveError) {
  cancel();
  auto job = std::make_shared<Job>();
  m_current = job;
  QFuture<Outcome> future = QtConcurrent::run([job, source, resolveError]() -> Outcome {
    Outcome outcome;
    outcome.error = resolveError;
    // A resolve error skips opening but still ends through the watcher, so the failure arrives
    // asynchronously like any other.
    if (!outcome.error.ok()) return outcome;
    try {
      engine::OpenedReport opened = engine::OpenReport(source, [job](qint64 done, qint64 total) {
        job->done.store(done, std::memory_order_relaxed);
        job->total.store(total, std::memory_order_relaxed);
        // Relaxed order: these values pass no other data between threads; the document itself
        // arrives through the future.
        return !job->cancelled.load(std::memory_order_relaxed);
      });
      outcome.error = opened.error;
      outcome.document = std::move(opened.document);
    } catch (const std::bad_alloc&) {
      // A partly built document is dropped so that finish() takes the failed branch.
      outcome.document.reset();
      outcome.error = {engine::EngineErrorKind::OutOfMemory, source.dataPath, {}};
    }
    return outcome;
  });
  std::erase_if(m_running, [](const QFuture<Outcome>& f) { return f.isFinished(); });
  m_running.push_back(future);
  auto* watcher = new QFutureWatcher<Outcome>(this);
  connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, job] {
    finish(job, watcher->future());
    watcher->deleteLater();
  });
  watcher->setFuture(future);
  m_pollTimer.start();
  // Emitted at once with no total known, before the first poll.
  emit progressChanged(0, 0);
}

void ReportLoader::cancel() {
  if (m_current) m_current->cancelled.store(true);
  // Resetting m_current is what makes finish() ignore this job later; the flag only makes the
  // worker stop sooner.
  m_current.reset();
  m_pollTimer.stop();
}

void ReportLoader::poll() {
  if (m_current) emit progressChanged(m_current->done.load(), m_current->total.load());
}

void ReportLoader::finish(const std::shared_ptr<Job>& job, const QFuture<Outcome>& future) {
  // Finished futures keep their result, a whole document: let them go.
  std::erase_if(m_running, [](const QFuture<Outcome>& f) { return f.isFinished(); });
  // A load that was cancelled or replaced reports nothing.
  if (job != m_current) return;
  m_current.reset();
  m_pollTimer.stop();
  const Outcome outcome = future.result();
  // The document decides: with one, loaded is emitted whatever error came with it; without one,
  // failed carries the error.
  if (outcome.document) {
    emit loaded(outcome.document);
  } else {
    emit failed(outcome.error);
  }
}

}  // namespace widget
