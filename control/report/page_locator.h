#pragma once
// Where a record lies on the pages: from its position in report order to its
// page and its row there, in O(log lines) over the document's layout, so a
// find in a million-record report can jump straight to its match.

#include <QRectF>

#include "control/report/report_document.h"

namespace report {

struct RecordPlace {
  int page = -1;  // -1: not on any page
  qint64 line = -1;
  bool valid() const { return page >= 0; }
};

RecordPlace LocateRecord(const ReportDocument& document, qint64 position);

// The row of `place` on its page, in page points; with `column` >= 0 only
// that column's cell. Empty when the place is not valid.
QRectF RecordRect(const ReportDocument& document, const RecordPlace& place, int column = -1);

// Record positions shown on `page`, [first, end); first == end when none.
struct PositionRange {
  qint64 first = 0;
  qint64 end = 0;
};
PositionRange RecordsOnPage(const ReportDocument& document, int page);

// The record row and template column at `point` (page points) of `page`;
// position -1 off the records' rows, column -1 between columns.
struct RecordCell {
  qint64 position = -1;
  int column = -1;
};
RecordCell RecordCellAt(const ReportDocument& document, int page, QPointF point);

// The table on a page row by row, as the page shows it and as a screen
// reader reads it: a group header carried over from the page before first,
// then one row per table line (headers, records, footers, totals). 0 rows
// for a page without a table or whose records' order is still pending.
int PageTableRows(const ReportDocument& document, int page);
// Row `row` (-1: the column captions) and `column` of that table in page
// points; with `column` -1 the whole row.
QRectF PageCellRect(const ReportDocument& document, int page, int row, int column);
// The row (-1: the captions) and column under `point`; false off the table.
bool PageCellAt(const ReportDocument& document, int page, QPointF point, int* row, int* column);
// The record shown in `row` of `page`, -1 for any other row; and back.
qint64 RecordOfPageRow(const ReportDocument& document, int page, int row);
int PageRowOf(const ReportDocument& document, const RecordPlace& place);

}  // namespace report
