/*
 * Turns the table part of one page into plain rows of cell texts, following the page layout line
 * by line. PageRows walks the page's flow lines from first to end, reads each record's display
 * cells from the document and pads them to one per template column. Group headers, group footers
 * and totals become bands through Band, and a group carried over from an earlier page is repeated
 * first with a continued mark. Nothing is painted.
 */
#include "control/report/page_rows.h"

#include "control/report/report_document.h"

namespace report {
namespace {

// Sums pair with sumColumns by index, so only the shorter of the two lists counts: sumColumns
// {"qty","price"} with one sum fills only qty. A sum whose data column no template column shows is
// dropped, and every column showing that data column gets it.
PageRow Band(const ReportDocument& document, PageRow::Kind kind, const QString& label, const QStringList& sumColumns,
             const std::vector<double>& sums) {
  const QList<ColumnDef>& columns = document.reportTemplate().columns;
  PageRow row;
  row.kind = kind;
  for (qsizetype c = 0; c < columns.size(); ++c) row.cells.append(QString());
  if (!row.cells.isEmpty()) row.cells[0] = label;
  for (qsizetype s = 0; s < sumColumns.size() && s < static_cast<qsizetype>(sums.size()); ++s)
    for (qsizetype c = 0; c < columns.size(); ++c)
      if (columns[c].dataColumn == sumColumns[s]) {
        const QString sum = document.formatSum(sumColumns[s], sums[static_cast<std::size_t>(s)]);
        // A sum under the first column shares it with the label, as on paper.
        row.cells[c] = c == 0 && !label.isEmpty() ? QStringLiteral("%1 %2").arg(label, sum) : sum;
      }
  return row;
}

}  // namespace

QList<PageRow> PageRows(const ReportDocument& document, int page) {
  QList<PageRow> rows;
  // A page whose records are not yet known in report order gives no rows rather than waiting for
  // the order to complete.
  if (page < 0 || page >= document.pageCount() || !document.isPageReady(page)) return rows;
  // A page with no room for lines yields an empty list even when a group would carry over.
  if (document.layout().capacity(page) == 0) return rows;  // a page of title and charts only
  const PageLayout& layout = document.layout();
  const ReportTemplate& report = document.reportTemplate();
  // A negative result means no group continues onto this page; otherwise its header comes first,
  // with no sums.
  const int continued = layout.continuedGroup(page);
  if (continued >= 0) {
    const QString mark = document.isKorean() ? QStringLiteral(" (계속)") : QStringLiteral(" (continued)");
    rows.append(Band(document, PageRow::Kind::GroupHeader, document.groupHeaderText(continued) + mark, {}, {}));
  }
  for (qint64 line = layout.pageFirstLine(page); line < layout.pageEndLine(page); ++line) {
    const FlowLine flow = layout.lineAt(line);
    switch (flow.kind) {
      case LineKind::Record: {
        PageRow row;
        // displayRow may give fewer cells than there are columns, so the list is padded with empty
        // texts to keep one cell per caption.
        document.displayRow(flow.position, row.cells);
        while (row.cells.size() < report.columns.size()) row.cells.append(QString());
        rows.append(row);
        break;
      }
      case LineKind::GroupHeader:
        rows.append(Band(document, PageRow::Kind::GroupHeader, document.groupHeaderText(flow.group), {}, {}));
        break;
      case LineKind::GroupFooter:
        rows.append(Band(document, PageRow::Kind::GroupFooter, document.groupFooterText(flow.group), report.group.sumColumns,
                         document.index().groups[static_cast<std::size_t>(flow.group)].sums));
        break;
      case LineKind::Totals:
        rows.append(Band(document, PageRow::Kind::Totals, document.totalsText(), report.totals.sumColumns,
                         document.index().totalSums));
        break;
    }
  }
  return rows;
}

}  // namespace report
