#pragma once
// Find on what a page shows: every text painted on it (titles, captions,
// cells, group headers and footers, totals, chart labels), in reading order.
// A value cut to fit its cell is searched whole.

#include <QList>
#include <QRectF>
#include <QString>

#include "control/report/report_document.h"

namespace report {

struct PageHit {
  int page = -1;
  int order = -1;       // the hit's place among the page's hits, from 0
  QRectF rect;          // the matched characters as shown (page points)
  qint64 position = -1; // the record whose row holds the hit; -1 elsewhere
  int column = -1;      // its template column
  QString text;         // the whole text the hit lies in
  qsizetype at = -1;    // where in `text` the hit starts
};

// The hits of `text` on `page`, in reading order (top to bottom, then left
// to right); several in one text count one by one. With `wholeWord` only
// hits with no letter, digit or underscore right before or after them.
QList<PageHit> FindOnPage(const ReportDocument& document, int page, const QString& text,
                          Qt::CaseSensitivity cs, bool wholeWord = false);

// Where hit `order` of `page` stands (page points), painting that page;
// empty when there is no such hit.
QRectF HitRect(const ReportDocument& document, int page, int order, const QString& text, Qt::CaseSensitivity cs,
               bool wholeWord = false);

// The text around [at, at + length) of `text`: at most `around` characters
// either side, cut at the ends with "…", line breaks and tabs as spaces.
QString MatchContext(const QString& text, qsizetype at, qsizetype length, int around = 30);

// Whether [at, at + length) of `text` stands as a word of its own.
bool IsWholeWord(const QString& text, qsizetype at, qsizetype length);

}  // namespace report
