#pragma once
// Find over the report's data: the formatted cells of every record in report
// order (what the pages show), searched on a worker thread from the current
// match or page onwards, wrapping around once. A search can be cancelled,
// and a new one cancels the one before.

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

#include "control/widget/page_locator.h"
#include "control/widget/report_loader.h"

namespace widget {

struct FindMatch {
  qint64 position = -1;  // record in report order
  int column = -1;       // template column
  RecordPlace place;
  QRectF rect;           // the cell, page points
  bool wrapped = false;  // the search went past the end (or start) to find it
};

class FindController : public QObject {
  Q_OBJECT
 public:
  explicit FindController(QObject* parent = nullptr);
  ~FindController() override;  // cancels and waits for the worker

  void setDocument(SharedDocument document);
  // Starts a search for `text` forwards or backwards. Without a previous
  // match for the same text and case it starts at `fromPage`.
  void find(const QString& text, bool matchCase, bool forward, int fromPage);
  void cancel();
  // Cancels and forgets the text, the last match and the marks.
  void reset();
  bool isSearching() const { return m_job != nullptr; }
  const FindMatch& lastMatch() const { return m_last; }

  // The cells on `page` that hold the last searched text: for highlighting.
  QList<QRectF> matchesOnPage(int page);

 signals:
  void searchStarted();
  void progressChanged(qint64 done, qint64 total);
  void found(const widget::FindMatch& match);
  void notFound();
  void cancelled();

 private:
  struct Job {
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> done{0};
  };
  void finish(const std::shared_ptr<Job>& job, FindMatch match);

  SharedDocument m_document;
  QString m_text;
  Qt::CaseSensitivity m_case = Qt::CaseInsensitive;
  FindMatch m_last;
  std::shared_ptr<Job> m_job;
  std::vector<QFuture<FindMatch>> m_running;
  QHash<int, QList<QRectF>> m_pageMatches;  // per page, for the current text
};

}  // namespace widget
