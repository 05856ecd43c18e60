#pragma once
// Find over the report's data rather than its painted pages: the hits of a
// page are what FindOnPage (page_find.h) finds there, in the same order with
// the same record, column and text, but a page is painted only when a text
// other than its records' cells may hold the searched text (the first page,
// a page number, a group header or footer, the totals). The records' cells
// are searched as the page shows them (formatted, the first 64 KB of a
// field), and only in records whose bytes may hold the text
// (control/data/raw_text_filter.h), so a search runs at nearly the speed of
// a scan of the data file.
//
// Constructed on the thread that searches; hitsOnPage() is const and may be
// called from several threads at once.

#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "control/report/page_find.h"

namespace control {
class RawTextFilter;
}

namespace report {

class ReportDocument;

class ReportFind {
 public:
  ReportFind(const ReportDocument& document, const QString& text, Qt::CaseSensitivity cs, bool wholeWord);
  ~ReportFind();
  ReportFind(const ReportFind&) = delete;
  ReportFind& operator=(const ReportFind&) = delete;

  // The hits on `page` in reading order. `rect` is set for hits of a page
  // that was painted and for the running head and captions; a record's
  // hits leave it empty (matchRect() gives it, painting that one page).
  QList<PageHit> hitsOnPage(int page) const;

  // Whether the page had to be painted to be searched: for tests and
  // benchmarks that check the shortcut is taken.
  bool paintsPage(int page) const;

  // Rules records out for the whole report in one pass over the data file's
  // bytes in file order (both cores), instead of record by record in report
  // order, which reads the file in scattered places: for searches of every
  // page. hitsOnPage() uses it once it is done; until then, and where bytes
  // cannot decide, it reads each record. Safe to call from several threads;
  // the pass runs once. `stop` ends it early, leaving it unused.
  void scanData(const std::atomic<bool>* stop = nullptr) const;

 private:
  void findHeadHits();
  void findBandPages();
  bool cellMayMatch(qint64 record) const;
  void recordHits(qint64 position, int page, QList<PageHit>& out) const;

  const ReportDocument& m_document;
  QString m_text;
  Qt::CaseSensitivity m_cs;
  bool m_wholeWord;
  std::unique_ptr<control::RawTextFilter> m_filter;
  std::vector<int> m_columns;            // template columns with room for text, left to right
  std::vector<int> m_formattedColumns;   // columns whose formatting may make the text appear
  std::vector<int> m_formattedDataColumns;  // their data columns
  std::vector<int> m_dataColumns;        // per template column: its data column, -1 when missing
  std::vector<char> m_formatted;         // per template column: in m_formattedColumns
  QList<PageHit> m_headHits;             // running head and captions of a page after the first
  bool m_headHitsKnown = false;          // false: every page is painted
  std::vector<int> m_bandPages;          // sorted: pages with a group band or totals that may match
  std::vector<char> m_continuedMayMatch; // per group: its carried-over header may match
  mutable std::mutex m_scanMutex;
  mutable std::vector<std::uint64_t> m_mayMatch;  // bit per record number, once scanned
  mutable std::atomic<bool> m_scanned{false};
};

// Searches every page with `find` on two threads and hands each page's hits
// to `onPage` in page order, on the calling thread; pages without hits are
// skipped. Stops when `onPage` or `progress(pagesDone, pages)` returns
// false, and returns false then.
bool SearchPages(const ReportDocument& document, const ReportFind& find,
                 const std::function<bool(int page, const QList<PageHit>& hits)>& onPage,
                 const std::function<bool(int done, int total)>& progress = {});

// The hits of `text` in `haystack` as find counts them: every start, overlaps
// included, in order; with `wholeWord` only those standing as a word.
template <typename Visit>
void ForEachHit(const QString& haystack, const QString& text, Qt::CaseSensitivity cs, bool wholeWord, Visit visit) {
  for (qsizetype at = haystack.indexOf(text, 0, cs); at >= 0; at = haystack.indexOf(text, at + 1, cs)) {
    if (wholeWord && !IsWholeWord(haystack, at, text.size())) continue;
    visit(at);
  }
}

}  // namespace report
