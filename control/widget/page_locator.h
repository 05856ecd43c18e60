#pragma once
// Where a record lies on the pages: from its position in report order to its
// page and its row there, in O(log lines) over the document's layout, so a
// find in a million-record report can jump straight to its match.

#include <QRectF>

#include "control/report/report_document.h"

namespace widget {

struct RecordPlace {
  int page = -1;  // -1: not on any page
  qint64 line = -1;
  bool valid() const { return page >= 0; }
};

RecordPlace LocateRecord(const report::ReportDocument& document, qint64 position);

// The row of `place` on its page, in page points; with `column` >= 0 only
// that column's cell. Empty when the place is not valid.
QRectF RecordRect(const report::ReportDocument& document, const RecordPlace& place, int column = -1);

// Record positions shown on `page`, [first, end); first == end when none.
struct PositionRange {
  qint64 first = 0;
  qint64 end = 0;
};
PositionRange RecordsOnPage(const report::ReportDocument& document, int page);

// The record row and template column at `point` (page points) of `page`;
// position -1 off the records' rows, column -1 between columns.
struct RecordCell {
  qint64 position = -1;
  int column = -1;
};
RecordCell RecordCellAt(const report::ReportDocument& document, int page, QPointF point);

}  // namespace widget
