/*
 * Runs find-next and find-previous on a worker thread and, after a match, counts every page's
 * matches on a second worker so the match can be numbered. Each worker shares a Job with the
 * controller: an atomic flag cancels it, and a done counter is read by a timer to report progress.
 * Results come back through a QFutureWatcher on the GUI thread and are dropped unless their Job is
 * still m_job or m_countJob. adoptSearch clears the last match, the counts and the highlight memo
 * whenever the text, case or whole-word choice changes, so next and previous only go on from a
 * match of the same search.
 */
#include "control/widget/find_controller.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "control/report/report_find.h"

namespace widget {

FindController::FindController(QObject* parent) : QObject(parent) {}

// Both jobs are flagged first, so each worker loop stops at its next check, and then every future
// still listed is waited for.
FindController::~FindController() {
  cancel();
  stopCount();
  for (QFuture<void>& future : m_running) future.waitForFinished();
}

void FindController::setDocument(SharedDocument document) {
  reset();
  m_document = std::move(document);
}

void FindController::cancel() {
  if (!m_job) return;
  m_job->cancelled.store(true);
  m_job.reset();
  emit cancelled();
}

void FindController::stopCount() {
  if (m_countJob) m_countJob->cancelled.store(true);
  m_countJob.reset();
}

void FindController::reset() {
  cancel();
  stopCount();
  m_text.clear();
  m_last = {};
  m_pageMatches.clear();
  m_pageCounts.clear();
  // -1 means not counted; finish, setCurrentMatch and matchNumber all test for it.
  m_total = -1;
}

void FindController::adoptSearch(const QString& text, bool matchCase, bool wholeWord) {
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (text == m_text && cs == m_case && wholeWord == m_wholeWord) return;
  // Another search: what was counted and found belongs to the old one.
  reset();
  m_text = text;
  m_case = cs;
  m_wholeWord = wholeWord;
}

void FindController::setCurrentMatch(const QString& text, bool matchCase, bool wholeWord, const FindMatch& match) {
  cancel();
  adoptSearch(text, matchCase, wholeWord);
  m_last = match;
  // A count starts only when none is known or running, so picking results one after another does
  // not restart it.
  if (m_total < 0 && !m_countJob && m_document && !m_text.isEmpty()) startCount();
}

void FindController::find(const QString& text, bool matchCase, bool forward, int fromPage, bool wholeWord) {
  cancel();
  // cancel runs before this check, so emptying the box also stops a running search.
  if (!m_document || text.isEmpty()) return;
  adoptSearch(text, matchCase, wholeWord);
  const Qt::CaseSensitivity cs = m_case;
  const int pages = m_document->pageCount();
  if (pages == 0) {
    emit notFound();
    return;
  }
  // From the last match, or from the start (end) of the current page.
  const int startPage = m_last.found() ? m_last.place.page : std::clamp(fromPage, 0, pages - 1);
  // Without a last match, `after` is -1 going forward and INT_MAX going backward, so every hit on
  // the start page passes the step-0 filter.
  const int after = m_last.found() ? m_last.order : (forward ? -1 : std::numeric_limits<int>::max());

  auto job = std::make_shared<Job>();
  m_job = job;
  const SharedDocument document = m_document;
  auto result = std::make_shared<FindMatch>();
  // The worker copies what it needs and never touches the controller; its answer goes only into
  // `result`, which is read once the watcher reports it finished.
  QFuture<void> future = QtConcurrent::run([job, document, text, cs, wholeWord, forward, startPage, after, pages, result] {
    const report::ReportFind search(*document, text, cs, wholeWord);
    // Every page once, then the start page again for what lies before the start.
    for (int step = 0; step <= pages; ++step) {
      if (job->cancelled.load(std::memory_order_relaxed)) return;
      job->done.store(step, std::memory_order_relaxed);
      const int raw = forward ? startPage + step : startPage - step;
      // The double modulo keeps a negative raw in range: going backward from page 1 of 5, step 3
      // gives raw -2 and page 3.
      const int page = ((raw % pages) + pages) % pages;
      const QList<report::PageHit> hits = search.hitsOnPage(page);
      const report::PageHit* chosen = nullptr;
      for (qsizetype i = 0; i < hits.size(); ++i) {
        const report::PageHit& hit = hits[forward ? i : hits.size() - 1 - i];
        if (step == 0 && (forward ? hit.order <= after : hit.order >= after)) continue;
        // On the revisit, only hits on the near side of `after` are left, the last match included,
        // so a lone match is found again, marked as wrapped.
        if (step == pages && (forward ? hit.order > after : hit.order < after)) continue;
        chosen = &hit;
        break;
      }
      if (chosen == nullptr) continue;
      result->place.page = page;
      result->order = chosen->order;
      // Found without painting: the one page shown paints to mark it.
      result->rect = chosen->rect.isEmpty() ? report::HitRect(*document, page, chosen->order, text, cs, wholeWord)
                                            : chosen->rect;
      result->position = chosen->position;
      result->column = chosen->column;
      result->wrapped = forward ? raw >= pages : raw < 0;
      result->forward = forward;
      return;
    }
  });
  // Finished futures are pruned, so m_running holds only workers the destructor may have to wait
  // for.
  std::erase_if(m_running, [](const QFuture<void>& f) { return f.isFinished(); });
  m_running.push_back(future);

  // The watcher is a child of the controller and is deleted after finish; the poll timer is its
  // child, so it goes with it.
  auto* watcher = new QFutureWatcher<void>(this);
  auto* poll = new QTimer(watcher);
  poll->setInterval(100);
  connect(poll, &QTimer::timeout, this, [this, job, pages] {
    if (job == m_job) emit progressChanged(job->done.load(), pages);
  });
  connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, job, result] {
    finish(job, *result);
    watcher->deleteLater();
  });
  watcher->setFuture(future);
  poll->start();
  emit searchStarted();
}

void FindController::finish(const std::shared_ptr<Job>& job, FindMatch match) {
  // A cancelled or replaced search's watcher still finishes, so its result arrives here too and is
  // dropped by comparing Jobs.
  if (job != m_job) return;  // cancelled or replaced
  m_job.reset();
  if (!match.found()) {
    emit notFound();
    return;
  }
  // For a match in a record's row, the place is recomputed from the record's position; other
  // matches keep the page the worker set.
  if (match.position >= 0) match.place = report::LocateRecord(*m_document, match.position);
  m_last = match;
  // The count starts before the match is announced, so the status it
  // prompts can already say that counting is under way.
  if (m_total < 0 && !m_countJob) startCount();
  emit found(match);
  // When the count is already known, counted follows at once, so the status can show "k of n" with
  // this match.
  if (m_total >= 0) emit counted();
}

void FindController::startCount() {
  auto job = std::make_shared<Job>();
  m_countJob = job;
  const SharedDocument document = m_document;
  const QString text = m_text;
  const Qt::CaseSensitivity cs = m_case;
  const bool wholeWord = m_wholeWord;
  // One slot per page, written by the worker; the GUI thread reads the vector only after the
  // watcher has finished.
  auto counts = std::make_shared<std::vector<int>>(static_cast<std::size_t>(document->pageCount()), 0);
  job->total = document->pageCount();
  QFuture<void> future = QtConcurrent::run([job, document, text, cs, wholeWord, counts] {
    const report::ReportFind search(*document, text, cs, wholeWord);
    report::SearchPages(
        *document, search,
        [&](int page, const QList<report::PageHit>& hits) {
          (*counts)[static_cast<std::size_t>(page)] = static_cast<int>(hits.size());
          // Both callbacks report whether to go on, and each reports false once the job is
          // cancelled.
          return !job->cancelled.load(std::memory_order_relaxed);
        },
        [&](int done, int) {
          job->done.store(done, std::memory_order_relaxed);
          return !job->cancelled.load(std::memory_order_relaxed);
        });
  });
  std::erase_if(m_running, [](const QFuture<void>& f) { return f.isFinished(); });
  m_running.push_back(future);
  auto* watcher = new QFutureWatcher<void>(this);
  // A long count says how far it is, a few times a second.
  auto* poll = new QTimer(watcher);
  poll->setInterval(250);
  connect(poll, &QTimer::timeout, this, [this, job] {
    if (job == m_countJob) emit countProgressed();
  });
  poll->start();
  connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, job, counts] {
    watcher->deleteLater();
    if (job != m_countJob || job->cancelled.load()) return;
    m_countJob.reset();
    m_pageCounts = std::move(*counts);
    m_total = 0;
    // The per-page counts are kept for matchNumber; only their sum is the report's total.
    for (int n : m_pageCounts) m_total += n;
    emit counted();
  });
  watcher->setFuture(future);
}

int FindController::countPercent() const {
  if (!m_countJob || m_countJob->total <= 0) return 0;
  // For example, 30 of 120 pages done gives 25.
  return static_cast<int>(m_countJob->done.load(std::memory_order_relaxed) * 100 / m_countJob->total);
}

int FindController::matchNumber() const {
  if (m_total < 0 || !m_last.found()) return 0;
  qint64 before = 0;
  for (int page = 0; page < m_last.place.page && page < static_cast<int>(m_pageCounts.size()); ++page)
    before += m_pageCounts[static_cast<std::size_t>(page)];
  // With 4 and 3 matches on pages 0 and 1 and the last match at page 2, order 1, this gives 4 + 3
  // + 1 + 1 = 9.
  return static_cast<int>(before + m_last.order + 1);
}

QList<QRectF> FindController::matchesOnPage(int page) {
  if (!m_document || m_text.isEmpty()) return {};
  const auto cached = m_pageMatches.constFind(page);
  if (cached != m_pageMatches.constEnd()) return *cached;
  QList<QRectF> rects;
  for (const report::PageHit& hit : report::FindOnPage(*m_document, page, m_text, m_case, m_wholeWord)) rects.append(hit.rect);
  // Only pages near the screen are ever asked for; keep the memo small.
  if (m_pageMatches.size() > 64) m_pageMatches.clear();
  m_pageMatches.insert(page, rects);
  return rects;
}

}  // namespace widget
