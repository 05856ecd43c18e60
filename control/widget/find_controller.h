#pragma once
// Find over what the pages show (page_find.h): from the current match or
// page onwards, forwards or backwards, wrapping around once, on a worker
// thread. Once a match is found, the matches of the whole report are counted
// in the background, so the status can say "match k of n". A search can be
// cancelled, and a new one cancels the one before.

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

#include "control/report/page_locator.h"
#include "control/widget/report_loader.h"

namespace widget {

struct FindMatch {
  qint64 position = -1;  // the record whose row holds the match; -1 elsewhere (headers, charts...)
  int column = -1;       // its template column
  report::RecordPlace place;     // the page (and the record's line)
  int order = -1;        // the match's place among its page's matches
  QRectF rect;           // the matched text, page points
  bool wrapped = false;  // the search went past the end (or start) to find it
  bool forward = true;
  bool found() const { return place.page >= 0; }
};

class FindController : public QObject {
  Q_OBJECT
 public:
  explicit FindController(QObject* parent = nullptr);
  ~FindController() override;  // cancels and waits for the workers

  void setDocument(SharedDocument document);
  // Starts a search for `text` forwards or backwards. Without a previous
  // match for the same text, case and whole-word choice it starts at
  // `fromPage`.
  void find(const QString& text, bool matchCase, bool forward, int fromPage, bool wholeWord = false);
  // Makes `match` (found by the same search elsewhere, e.g. picked from the
  // results list) the last match, so next and previous go on from it.
  void setCurrentMatch(const QString& text, bool matchCase, bool wholeWord, const FindMatch& match);
  void cancel();
  // Cancels and forgets the text, the last match, the count and the marks.
  void reset();
  bool isSearching() const { return m_job != nullptr; }
  // A text is being searched for (found, not found or under way).
  bool hasSearch() const { return !m_text.isEmpty(); }
  // The report's matches are being counted; how far, 0 to 100.
  bool isCounting() const { return m_countJob != nullptr; }
  int countPercent() const;
  const FindMatch& lastMatch() const { return m_last; }

  // The last match's number (1-based) and the report's matches, once
  // counted; 0 and -1 before.
  int matchNumber() const;
  qint64 matchCount() const { return m_total; }

  // The matched texts on `page`: for highlighting.
  QList<QRectF> matchesOnPage(int page);

 signals:
  void searchStarted();
  void progressChanged(qint64 done, qint64 total);
  void found(const widget::FindMatch& match);
  void counted();  // matchNumber() and matchCount() are known
  void countProgressed();  // countPercent() moved on
  void notFound();
  void cancelled();

 private:
  // Makes (text, case, whole words) the search in force, forgetting the old one
  // when it differs.
  void adoptSearch(const QString& text, bool matchCase, bool wholeWord);
  struct Job {
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> done{0};
    qint64 total = 0;
  };
  void finish(const std::shared_ptr<Job>& job, FindMatch match);
  void startCount();
  void stopCount();

  SharedDocument m_document;
  QString m_text;
  Qt::CaseSensitivity m_case = Qt::CaseInsensitive;
  bool m_wholeWord = false;
  FindMatch m_last;
  std::shared_ptr<Job> m_job;
  std::shared_ptr<Job> m_countJob;
  std::vector<QFuture<void>> m_running;
  std::vector<int> m_pageCounts;  // per page, once counted
  qint64 m_total = -1;
  QHash<int, QList<QRectF>> m_pageMatches;  // per page, for the current text
};

}  // namespace widget
