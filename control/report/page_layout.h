#pragma once
// Pagination of a report. The table is a flow of equally high lines (group
// header, record, group footer, report totals); where each page starts is
// computed from the group runs alone, in O(pages + groups), right after the
// index pass. A line's content is found from its number by a binary search
// over the groups, so nothing per record is laid out ahead of time.
//
// Units are PostScript points (1/72 inch) in page coordinates.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "control/report/report_index.h"
#include "control/report/report_template.h"

namespace report {

QSizeF PageSizePoints(PageSize size, Orientation orientation);
inline double MmToPoints(double mm) { return mm * 72.0 / 25.4; }

struct PageGeometry {
  QSizeF page;
  QRectF content;              // inside the margins
  double rowHeight = 0;
  double headerRowHeight = 0;  // column captions
  double titleBlockHeight = 0; // first page
  double runningHeadHeight = 0;// later pages: title line
  double footerHeight = 0;     // page number
  double chartsHeight = 0;     // charts on the first page, spacing included
  bool chartsOwnPage = false;  // the first page holds only title and charts
  QList<double> columnLeft;    // per template column, absolute x
  QList<double> columnWidth;
};

enum class LineKind { GroupHeader, Record, GroupFooter, Totals };

struct FlowLine {
  LineKind kind = LineKind::Record;
  int group = -1;         // GroupHeader/Record/GroupFooter of a grouped report
  qint64 position = -1;   // Record: position in report order
};

class PageLayout {
 public:
  PageLayout(const ReportTemplate& report, const ReportIndex& index);

  const PageGeometry& geometry() const { return m_geometry; }
  int pageCount() const { return static_cast<int>(m_pageStarts.size()); }
  qint64 lineCount() const { return m_lineCount; }
  // Lines [first, end) of the table on `page`.
  qint64 pageFirstLine(int page) const;
  qint64 pageEndLine(int page) const;
  FlowLine lineAt(qint64 line) const;
  // The page holding table line `line`, and the line of a group's header
  // (-1 in an ungrouped report or out of range).
  int pageOfLine(qint64 line) const;
  qint64 groupHeaderLine(int group) const;
  // Table lines the page can hold (0 for a first page taken by charts).
  int capacity(int page) const;
  // Where the table starts on `page` (below title or running head, and charts).
  double tableTop(int page) const;
  // The group a page continues from the page before (its header is repeated
  // there, marked as continued, in the page's first row), or -1.
  int continuedGroup(int page) const;
  // Rows above the page's first line: 1 on a page that repeats a group header.
  int leadingRows(int page) const { return continuedGroup(page) >= 0 ? 1 : 0; }

 private:
  void computeGeometry();
  void computeLines();
  void paginate();

  const ReportTemplate& m_report;
  const ReportIndex& m_index;
  PageGeometry m_geometry;
  bool m_hasFooter = false;
  std::vector<qint64> m_groupLineStart;  // per group, plus the end
  qint64 m_lineCount = 0;
  std::vector<qint64> m_pageStarts;
  std::vector<int> m_continued;  // per page: continuedGroup()
};

}  // namespace report
