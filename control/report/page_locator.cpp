/*
 * Maps between record positions, table lines, pages and page points using only the layout's
 * arithmetic. LocateRecord finds a record's line by a binary search over lines, then its page by a
 * binary search over page starts. RecordRect, PageRowOf and the page-table functions turn such a
 * place into rows and rectangles. Rows on a page count a carried-over group header first, so
 * wherever page rows and table lines meet, offsets differ by leadingRows().
 */
#include "control/report/page_locator.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {


// Group headers, footers and the totals line sit between records; at most a
// footer, a header and the totals come in a row, so a short scan finds the
// next record line. -1 when there is none.
qint64 NextRecordLine(const PageLayout& layout, qint64 line, qint64* position) {
  // Four lines cover a footer, a header and the totals before a record; the scan also stops at the
  // last line.
  for (qint64 l = line; l < layout.lineCount() && l < line + 4; ++l) {
    const FlowLine flow = layout.lineAt(l);
    if (flow.kind == LineKind::Record) {
      *position = flow.position;
      return l;
    }
  }
  return -1;
}

}  // namespace

RecordPlace LocateRecord(const ReportDocument& document, qint64 position) {
  const PageLayout& layout = document.layout();
  // A position outside the document's records gives an invalid place.
  if (position < 0 || position >= document.recordCount()) return {};
  // The first line whose next record is at or after `position`.
  qint64 low = 0, high = layout.lineCount();
  while (low < high) {
    const qint64 mid = low + (high - low) / 2;
    qint64 found = 0;
    // The test flips once, from false to true, only because record positions rise with line
    // number. Lines with no record ahead, such as the totals, count as being past the target.
    if (NextRecordLine(layout, mid, &found) < 0 || found >= position) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  qint64 found = -1;
  const qint64 line = NextRecordLine(layout, low, &found);
  // The search ends on the target's line or next to it; anything other than the exact record means
  // the record is not in the flow.
  if (line < 0 || found != position) return {};
  // The last page that starts at or before the line.
  int first = 0, last = layout.pageCount() - 1;
  while (first < last) {
    // Rounding mid up lets `first = mid` make progress: with first 0 and last 1, mid is 1. Among
    // pages sharing a start the later one wins, which skips an empty chart page.
    const int mid = first + (last - first + 1) / 2;
    if (layout.pageFirstLine(mid) <= line) {
      first = mid;
    } else {
      last = mid - 1;
    }
  }
  // The line must lie within the chosen page's range, or the place is invalid.
  if (line < layout.pageFirstLine(first) || line >= layout.pageEndLine(first)) return {};
  return {first, line};
}

QRectF RecordRect(const ReportDocument& document, const RecordPlace& place, int column) {
  if (!place.valid()) return {};
  const PageLayout& layout = document.layout();
  const PageGeometry& g = layout.geometry();
  // Rows below the captions include the repeated header. With tableTop 100, captions 20.75, rows
  // of 17, and the record second on a page with a carried header, top = 100 + 20.75 + 2 × 17 =
  // 154.75.
  const double top =
      layout.tableTop(place.page) + g.headerRowHeight +
      static_cast<double>(place.line - layout.pageFirstLine(place.page) + layout.leadingRows(place.page)) * g.rowHeight;
  if (column >= 0 && column < g.columnLeft.size())
    return QRectF(g.columnLeft[column], top, g.columnWidth[column], g.rowHeight);
  // A column out of range gives the whole row across the content width.
  return QRectF(g.content.left(), top, g.content.width(), g.rowHeight);
}

PositionRange RecordsOnPage(const ReportDocument& document, int page) {
  const PageLayout& layout = document.layout();
  if (page < 0 || page >= layout.pageCount()) return {};
  PositionRange range{-1, -1};
  for (qint64 l = layout.pageFirstLine(page); l < layout.pageEndLine(page); ++l) {
    const FlowLine flow = layout.lineAt(l);
    if (flow.kind != LineKind::Record) continue;
    // The range runs from the page's first record to one past its last; headers, footers and
    // totals between them are skipped.
    if (range.first < 0) range.first = flow.position;
    range.end = flow.position + 1;
  }
  // A page without records gives the default range, where first equals end.
  if (range.first < 0) return {};
  return range;
}

RecordCell RecordCellAt(const ReportDocument& document, int page, QPointF point) {
  const PageLayout& layout = document.layout();
  if (page < 0 || page >= layout.pageCount()) return {};
  const PageGeometry& g = layout.geometry();
  const double top = layout.tableTop(page) + g.headerRowHeight;
  // A page with no table, or a point above the first row under the captions, hits no record.
  if (layout.capacity(page) <= 0 || point.y() < top) return {};
  // The carried header row is subtracted, so a point inside it gives a negative row and no record.
  const qint64 row = static_cast<qint64>(std::floor((point.y() - top) / g.rowHeight)) - layout.leadingRows(page);
  const qint64 line = layout.pageFirstLine(page) + row;
  if (row < 0 || line >= layout.pageEndLine(page)) return {};
  const FlowLine flow = layout.lineAt(line);
  if (flow.kind != LineKind::Record) return {};
  // Columns are half-open, so a point on a shared edge belongs to the right-hand column. A point
  // past the last column keeps the record but gives column -1.
  for (qsizetype c = 0; c < g.columnLeft.size(); ++c)
    if (point.x() >= g.columnLeft[c] && point.x() < g.columnLeft[c] + g.columnWidth[c]) return {flow.position, int(c)};
  return {flow.position, -1};
}

int PageTableRows(const ReportDocument& document, int page) {
  const PageLayout& layout = document.layout();
  // A page whose order is not ready yet reports no rows, and so does a page with no table.
  if (page < 0 || page >= layout.pageCount() || !document.isPageReady(page) || layout.capacity(page) <= 0) return 0;
  // The page's lines plus the carried header row.
  return static_cast<int>(layout.pageEndLine(page) - layout.pageFirstLine(page)) + layout.leadingRows(page);
}

QRectF PageCellRect(const ReportDocument& document, int page, int row, int column) {
  const PageLayout& layout = document.layout();
  if (page < 0 || page >= layout.pageCount()) return {};
  const PageGeometry& g = layout.geometry();
  // Unlike RecordRect, `row` here is already a page row with the carried header included, so no
  // leading rows are added. Any negative row is the caption band.
  const double top = row < 0 ? layout.tableTop(page) : layout.tableTop(page) + g.headerRowHeight + row * g.rowHeight;
  const double height = row < 0 ? g.headerRowHeight : g.rowHeight;
  if (column >= 0 && column < g.columnLeft.size())
    return QRectF(g.columnLeft[column], top, g.columnWidth[column], height);
  return QRectF(g.content.left(), top, g.content.width(), height);
}

bool PageCellAt(const ReportDocument& document, int page, QPointF point, int* row, int* column) {
  const int rows = PageTableRows(document, page);
  if (rows == 0) return false;
  const PageGeometry& g = document.layout().geometry();
  const double top = document.layout().tableTop(page);
  // A point above the captions is off the table; a point between tableTop and the first row lands
  // on the captions, row -1.
  if (point.y() < top) return false;
  const double below = point.y() - top - g.headerRowHeight;
  const int r = below < 0 ? -1 : static_cast<int>(std::floor(below / g.rowHeight));
  if (r >= rows) return false;
  for (qsizetype c = 0; c < g.columnLeft.size(); ++c)
    if (point.x() >= g.columnLeft[c] && point.x() < g.columnLeft[c] + g.columnWidth[c]) {
      *row = r;
      *column = static_cast<int>(c);
      return true;
    }
  return false;
}

qint64 RecordOfPageRow(const ReportDocument& document, int page, int row) {
  if (row < 0 || row >= PageTableRows(document, page)) return -1;
  const PageLayout& layout = document.layout();
  const int leading = layout.leadingRows(page);
  // The carried header row shows no record.
  if (row < leading) return -1;
  const FlowLine flow = layout.lineAt(layout.pageFirstLine(page) + row - leading);
  return flow.kind == LineKind::Record ? flow.position : -1;
}

int PageRowOf(const ReportDocument& document, const RecordPlace& place) {
  if (!place.valid()) return -1;
  const PageLayout& layout = document.layout();
  // The inverse of RecordOfPageRow: the line's offset on its page plus the carried header row.
  // Page readiness is not checked here.
  return static_cast<int>(place.line - layout.pageFirstLine(place.page)) + layout.leadingRows(place.page);
}

}  // namespace report
