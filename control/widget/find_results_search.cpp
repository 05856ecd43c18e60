/*
 * Lists every match of a search using a pool of one thread. The worker appends each page's results
 * to the Job's pending list under its mutex. A 100 ms timer on the GUI thread takes up to kBatch
 * of them each tick and emits found, then emits finished once the worker is done and nothing is
 * pending. start and cancel drop the Job, so a worker that runs late writes only into a Job that
 * nobody reads.
 */
#include "control/widget/find_results_search.h"

#include <QMutexLocker>

#include "control/report/report_find.h"

namespace widget {

FindResultsSearch::FindResultsSearch(QObject* parent) : QObject(parent) {
  // With one thread, a new search waits until the cancelled one returns at its next page.
  m_pool.setMaxThreadCount(1);
  m_poll.setInterval(100);
  connect(&m_poll, &QTimer::timeout, this, &FindResultsSearch::deliver);
}

FindResultsSearch::~FindResultsSearch() {
  cancel();
  // The workers hold the document; they stop at the next page.
  m_pool.waitForDone();
}

void FindResultsSearch::start(SharedDocument document, const QString& text, bool matchCase, bool wholeWord) {
  cancel();
  m_count = 0;
  if (!document || text.isEmpty()) return;
  auto job = std::make_shared<Job>();
  m_job = job;
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  m_pool.start([job, document, text, cs, wholeWord] {
    const report::ReportFind search(*document, text, cs, wholeWord);
    report::SearchPages(*document, search, [&](int, const QList<report::PageHit>& hits) {
      if (job->cancelled.load(std::memory_order_relaxed)) return false;
      QList<FindResult> batch;
      const qint64 before = job->count.load();
      for (const report::PageHit& hit : hits) {
        // Keeping stops at kMaxKept, but the count below still adds every hit: with 99,998 kept
        // and 5 hits on a page, 2 are kept and the count grows by 5.
        if (before + batch.size() >= kMaxKept) break;
        batch.append({hit.page, hit.order, hit.position, hit.column, hit.rect,
                      report::MatchContext(hit.text, hit.at, text.size())});
      }
      QMutexLocker lock(&job->mutex);
      job->pending.append(batch);
      job->count.fetch_add(hits.size());
      return true;
    });
    job->done.store(true);
  });
  m_poll.start();
}

void FindResultsSearch::cancel() {
  if (!m_job) return;
  m_job->cancelled.store(true);
  m_job.reset();
  m_poll.stop();
}

void FindResultsSearch::deliver() {
  const std::shared_ptr<Job> job = m_job;
  if (!job) return;
  const bool done = job->done.load();  // read before taking: nothing comes after
  // At most kBatch results a step: the list grows in steps the window can
  // take without stalling, however fast the worker was.
  QList<FindResult> batch;
  bool drained = false;
  {
    QMutexLocker lock(&job->mutex);
    if (job->pending.size() <= kBatch) {
      batch.swap(job->pending);
      drained = true;
    } else {
      batch = job->pending.first(kBatch);
      job->pending.remove(0, kBatch);
    }
  }
  m_count = job->count.load();
  // An empty batch is still emitted while the worker runs, so the count shown keeps moving.
  if (!batch.isEmpty() || !done) emit found(batch, m_count);
  // A listener to found may already have started another search; comparing Jobs keeps that
  // search's timer running.
  if (done && drained && job == m_job) {
    m_job.reset();
    m_poll.stop();
    emit finished(m_count);
  }
}

}  // namespace widget
