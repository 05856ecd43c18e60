#pragma once
// The table on one page as rows of cells, in the order the page shows them:
// a repeated group header, group headers, records, group footers and the
// totals. A band (header, footer, totals) has its label in the first cell
// and its sums under their columns. This is how a screen reader gets to
// read a page that is otherwise only painted.

#include <QList>
#include <QStringList>

namespace report {

class ReportDocument;

struct PageRow {
  enum class Kind { Record, GroupHeader, GroupFooter, Totals };
  Kind kind = Kind::Record;
  QStringList cells;  // one per column caption
};

// Empty for a page out of range or one whose records are not yet known in
// report order (the caller must not block on it).
QList<PageRow> PageRows(const ReportDocument& document, int page);

}  // namespace report
