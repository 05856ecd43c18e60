#pragma once
// Every match of a search in the whole report, for the results list: found
// page by page on a worker thread and handed over in batches while the
// search runs, so the list fills as it goes. A new search, or cancel(),
// stops the one before; its late batches are dropped.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>

#include "control/widget/report_loader.h"

namespace widget {

struct FindResult {
  int page = -1;
  int order = -1;        // among the page's matches
  qint64 position = -1;  // the record whose row holds it; -1 elsewhere
  int column = -1;
  QRectF rect;           // page points
  QString context;       // the text around the match, on one line
};

class FindResultsSearch : public QObject {
  Q_OBJECT
 public:
  // Matches beyond this many are counted but not kept.
  static constexpr qint64 kMaxKept = 100'000;
  // Results handed to the list at most per step (every 100 ms).
  static constexpr qsizetype kBatch = 10'000;

  explicit FindResultsSearch(QObject* parent = nullptr);
  ~FindResultsSearch() override;  // cancels and waits for the worker

  void start(SharedDocument document, const QString& text, bool matchCase, bool wholeWord);
  void cancel();
  bool isRunning() const { return m_job != nullptr; }
  qint64 matchCount() const { return m_count; }

 signals:
  // A batch in report order, after the ones before; `count` matches so far
  // (more than were handed over once kMaxKept is passed).
  void found(const QList<widget::FindResult>& batch, qint64 count);
  void finished(qint64 count);

 private:
  struct Job {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::atomic<qint64> count{0};
    QMutex mutex;
    QList<FindResult> pending;
  };
  void deliver();

  std::shared_ptr<Job> m_job;
  QTimer m_poll;
  qint64 m_count = 0;
  // A pool of its own: a long search in the application's pool would take
  // the threads Qt's painting borrows there and stall the window.
  QThreadPool m_pool;
};

}  // namespace widget
