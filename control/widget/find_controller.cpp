#include "control/widget/find_controller.h"

#include <QFutureWatcher>
#include <QStringList>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace widget {
namespace {

int MatchingColumn(const QStringList& cells, const QString& text, Qt::CaseSensitivity cs) {
  for (qsizetype c = 0; c < cells.size(); ++c)
    if (cells[c].contains(text, cs)) return static_cast<int>(c);
  return -1;
}

}  // namespace

FindController::FindController(QObject* parent) : QObject(parent) {}

FindController::~FindController() {
  cancel();
  for (QFuture<FindMatch>& future : m_running) future.waitForFinished();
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

void FindController::reset() {
  cancel();
  m_text.clear();
  m_last = {};
  m_pageMatches.clear();
}

void FindController::find(const QString& text, bool matchCase, bool forward, int fromPage) {
  cancel();
  if (!m_document || text.isEmpty()) return;
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (text != m_text || cs != m_case) {
    m_last = {};
    m_pageMatches.clear();
  }
  m_text = text;
  m_case = cs;

  const qint64 count = m_document->recordCount();
  if (count == 0) {
    emit notFound();
    return;
  }
  qint64 start = 0;
  if (m_last.position >= 0) {
    start = m_last.position + (forward ? 1 : -1);
  } else {
    const PositionRange onPage = RecordsOnPage(*m_document, fromPage);
    if (onPage.first < onPage.end) {
      start = forward ? onPage.first : onPage.end - 1;
    } else {
      // A page without records (charts): search from the next records on.
      start = forward ? RecordsOnPage(*m_document, fromPage + 1).first : count - 1;
    }
  }

  auto job = std::make_shared<Job>();
  m_job = job;
  const SharedDocument document = m_document;
  QFuture<FindMatch> future = QtConcurrent::run([job, document, text, cs, forward, start, count]() {
    FindMatch match;
    QStringList cells;
    for (qint64 step = 0; step < count; ++step) {
      if ((step & 1023) == 0) {
        if (job->cancelled.load(std::memory_order_relaxed)) return match;
        job->done.store(step, std::memory_order_relaxed);
      }
      const qint64 raw = forward ? start + step : start - step;
      const qint64 position = ((raw % count) + count) % count;
      document->formattedRow(position, cells);
      const int column = MatchingColumn(cells, text, cs);
      if (column >= 0) {
        match.position = position;
        match.column = column;
        match.wrapped = forward ? raw >= count : raw < 0;
        return match;
      }
    }
    return match;
  });
  std::erase_if(m_running, [](const QFuture<FindMatch>& f) { return f.isFinished(); });
  m_running.push_back(future);

  auto* watcher = new QFutureWatcher<FindMatch>(this);
  auto* poll = new QTimer(watcher);
  poll->setInterval(100);
  connect(poll, &QTimer::timeout, this, [this, job, count] {
    if (job == m_job) emit progressChanged(job->done.load(), count);
  });
  connect(watcher, &QFutureWatcher<FindMatch>::finished, this, [this, watcher, job] {
    finish(job, watcher->future().result());
    watcher->deleteLater();
  });
  watcher->setFuture(future);
  poll->start();
  emit searchStarted();
}

void FindController::finish(const std::shared_ptr<Job>& job, FindMatch match) {
  if (job != m_job) return;  // cancelled or replaced
  m_job.reset();
  if (match.position < 0) {
    emit notFound();
    return;
  }
  match.place = LocateRecord(*m_document, match.position);
  match.rect = RecordRect(*m_document, match.place, match.column);
  m_last = match;
  emit found(match);
}

QList<QRectF> FindController::matchesOnPage(int page) {
  if (!m_document || m_text.isEmpty()) return {};
  const auto cached = m_pageMatches.constFind(page);
  if (cached != m_pageMatches.constEnd()) return *cached;
  QList<QRectF> rects;
  const PositionRange range = RecordsOnPage(*m_document, page);
  QStringList cells;
  for (qint64 position = range.first; position < range.end; ++position) {
    m_document->formattedRow(position, cells);
    for (qsizetype c = 0; c < cells.size(); ++c) {
      if (!cells[c].contains(m_text, m_case)) continue;
      rects.append(RecordRect(*m_document, LocateRecord(*m_document, position), static_cast<int>(c)));
    }
  }
  // Only pages near the screen are ever asked for; keep the memo small.
  if (m_pageMatches.size() > 64) m_pageMatches.clear();
  m_pageMatches.insert(page, rects);
  return rects;
}

}  // namespace widget
