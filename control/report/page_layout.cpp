/*
 * Turns a report template and its index into page geometry, a numbered flow of table lines, and
 * the first line of each page. The constructor computes geometry, then numbers the lines, then
 * paginates, because pagination calls capacity() and lineAt(), which read both. After that, every
 * query is a bounds check or a binary search over the per-group line starts or the page starts, so
 * nothing per record is stored. A first page with no room for the table holds no lines and shares
 * its start with page 1.
 */
#include "control/report/page_layout.h"

#include <algorithm>
#include <cmath>

namespace report {

// Letter is given in points directly (8.5 × 11 inches), while A4 and A3 are converted from
// millimetres. Landscape swaps width and height.
QSizeF PageSizePoints(PageSize size, Orientation orientation) {
  QSizeF portrait;
  switch (size) {
    case PageSize::A4: portrait = QSizeF(MmToPoints(210), MmToPoints(297)); break;
    case PageSize::A3: portrait = QSizeF(MmToPoints(297), MmToPoints(420)); break;
    case PageSize::Letter: portrait = QSizeF(612, 792); break;
  }
  return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

PageLayout::PageLayout(const ReportTemplate& report, const ReportIndex& index)
    : m_report(report), m_index(index) {
  // A group footer line exists when there is footer text or any sum to show; computeLines counts
  // one per group when it does.
  m_hasFooter = report.hasGroup && (!report.group.footer.isEmpty() || !report.group.sumColumns.isEmpty());
  computeGeometry();
  computeLines();
  paginate();
}

void PageLayout::computeGeometry() {
  PageGeometry& g = m_geometry;
  const double font = m_report.fontSizePt;
  const double margin = MmToPoints(m_report.marginMm);
  g.page = PageSizePoints(m_report.pageSize, m_report.orientation);
  g.content = QRectF(margin, margin, g.page.width() - 2 * margin, g.page.height() - 2 * margin);
  // Row heights are rounded to quarter points: a 9 pt font gives 17.1, stored as 17.0 for rows,
  // and 20.7, stored as 20.75 for captions.
  g.rowHeight = std::round(font * 1.9 * 4) / 4;
  g.headerRowHeight = std::round(font * 2.3 * 4) / 4;
  // The title line, an optional subtitle line and the gap holding the rule below them; paintTitle
  // draws with the same factors.
  g.titleBlockHeight = font * 2.2 * 1.5 + (m_report.subtitle.isEmpty() ? 0 : font * 1.3 * 1.6) + font * 1.5;
  g.runningHeadHeight = font * 2.4;
  g.footerHeight = font * 2.4;

  double charts = 0;
  for (const ChartDef& chart : m_report.charts) {
    // Each chart takes its height plus one font size of spacing; paintCharts sums the same way to
    // scale charts down to chartsHeight.
    charts += MmToPoints(chart.heightMm) + font;
    if (chart.placement == ChartPlacement::OwnPage) g.chartsOwnPage = true;
  }
  // Charts never push the first page's footer off the page.
  const double room = g.content.height() - g.titleBlockHeight - g.footerHeight;
  g.chartsHeight = std::min(charts, room);

  double weights = 0;
  for (const ColumnDef& column : m_report.columns) weights += column.width;
  double x = g.content.left();
  for (const ColumnDef& column : m_report.columns) {
    // Columns share the content width by weight: weights 1, 2 and 1 over 480 points give 120, 240
    // and 120, each left edge following the one before. With all weights zero, every column has
    // width 0 at the content's left.
    const double width = weights > 0 ? g.content.width() * column.width / weights : 0;
    g.columnLeft.append(x);
    g.columnWidth.append(width);
    x += width;
  }
}

void PageLayout::computeLines() {
  if (m_report.hasGroup) {
    qint64 line = 0;
    for (const GroupRun& run : m_index.groups) {
      m_groupLineStart.push_back(line);
      line += 1 + run.count + (m_hasFooter ? 1 : 0);
    }
    // The end entry lets a group's line count be read as the difference of two neighbouring
    // entries.
    m_groupLineStart.push_back(line);
    m_lineCount = line;
  } else {
    m_lineCount = m_index.recordCount;
  }
  // The totals line, when present, is the last line of the flow; lineAt tests for it before
  // anything else.
  if (m_report.hasTotals) ++m_lineCount;
}

double PageLayout::tableTop(int page) const {
  const PageGeometry& g = m_geometry;
  if (page == 0) return g.content.top() + g.titleBlockHeight + g.chartsHeight;
  return g.content.top() + g.runningHeadHeight;
}

int PageLayout::capacity(int page) const {
  const PageGeometry& g = m_geometry;
  // A first page reserved for charts holds no table lines at all.
  if (page == 0 && g.chartsOwnPage && !m_report.charts.isEmpty()) return 0;
  const double bottom = g.content.bottom() - g.footerHeight;
  const double room = bottom - tableTop(page) - g.headerRowHeight;
  // The small epsilon keeps a page whose room is an exact multiple of the row height from losing a
  // line to rounding: 190 points at 19 per row give 10 lines.
  const int lines = static_cast<int>(std::floor(room / g.rowHeight + 1e-9));
  // Later pages always take at least one line, so pagination always ends.
  return std::max(page == 0 ? 0 : 1, lines);
}

void PageLayout::paginate() {
  m_pageStarts.push_back(0);
  m_continued.push_back(-1);
  int page = 0;
  int used = 0;
  qint64 line = 0;
  // The lines before the totals; only these belong to groups.
  const qint64 tableLines = m_lineCount - (m_report.hasTotals ? 1 : 0);
  auto newPage = [&] {
    m_pageStarts.push_back(line);
    ++page;
    used = 0;
    // A group that goes on from the page before repeats its header first,
    // where the page has room for more than that header and a line or two.
    int continued = -1;
    if (m_report.hasGroup && line < tableLines) {
      const FlowLine next = lineAt(line);
      if (next.kind != LineKind::GroupHeader && capacity(page) >= 3) continued = next.group;
    }
    m_continued.push_back(continued);
    // The repeated header takes a row that capacity() does not account for, so it is counted as
    // already used.
    if (continued >= 0) used = 1;
  };
  // Places `count` lines; a segment that must start on a fresh page, or whose
  // first line would stand alone at the foot of a page, opens a new one.
  auto place = [&](qint64 count, bool freshPage, bool keepHeadWithNext) {
    if (count <= 0) return;
    // With the option for a fresh page per group, each group after the first opens a page unless
    // the current one is still empty.
    if (freshPage && used > 0) newPage();
    // When a single row is left and the segment has more lines, its header would stand alone at
    // the foot, so it moves to the next page.
    if (keepHeadWithNext && count > 1 && used > 0 && capacity(page) - used == 1) newPage();
    while (count > 0) {
      const int room = capacity(page) - used;
      // A zero-capacity first page is left here at once, so a chart-only page 0 ends with no
      // lines.
      if (room <= 0) {
        newPage();
        continue;
      }
      const qint64 take = std::min<qint64>(room, count);
      used += static_cast<int>(take);
      line += take;
      count -= take;
    }
  };
  if (m_report.hasGroup) {
    for (std::size_t g = 0; g + 1 < m_groupLineStart.size(); ++g)
      place(m_groupLineStart[g + 1] - m_groupLineStart[g], m_report.group.newPage && g > 0, true);
  } else {
    place(m_index.recordCount, false, false);
  }
  if (m_report.hasTotals) {
    // The total never stands alone on the last page: the last line before it
    // goes over with it.
    const qint64 pageLines = line - m_pageStarts.back();
    if (capacity(page) - used <= 0 && pageLines >= 2) {
      // Stepping back moves the last table line onto the new page; counting it in `used` leaves
      // place() only the totals to add.
      --line;
      newPage();
      used += 1;
    }
    place(1, false, false);
  }
}

int PageLayout::continuedGroup(int page) const {
  // A page out of range continues no group.
  if (page < 0 || page >= static_cast<int>(m_continued.size())) return -1;
  return m_continued[static_cast<std::size_t>(page)];
}

qint64 PageLayout::pageFirstLine(int page) const {
  // A page out of range gives the empty range [0, 0).
  if (page < 0 || page >= pageCount()) return 0;
  return m_pageStarts[static_cast<std::size_t>(page)];
}

qint64 PageLayout::pageEndLine(int page) const {
  if (page < 0 || page >= pageCount()) return 0;
  // The last page ends at the total line count, so the totals line is included.
  return page + 1 < pageCount() ? m_pageStarts[static_cast<std::size_t>(page + 1)] : m_lineCount;
}

int PageLayout::pageOfLine(qint64 line) const {
  if (m_pageStarts.empty() || line < 0) return 0;
  const auto after = std::upper_bound(m_pageStarts.begin(), m_pageStarts.end(), line);
  return std::max(0, static_cast<int>(after - m_pageStarts.begin()) - 1);
}

qint64 PageLayout::groupHeaderLine(int group) const {
  // Only indexes below the end entry are groups, so the last index of m_groupLineStart is
  // rejected.
  if (!m_report.hasGroup || group < 0 || static_cast<std::size_t>(group) + 1 >= m_groupLineStart.size()) return -1;
  return m_groupLineStart[static_cast<std::size_t>(group)];
}

FlowLine PageLayout::lineAt(qint64 line) const {
  FlowLine result;
  if (m_report.hasTotals && line == m_lineCount - 1) {
    result.kind = LineKind::Totals;
    return result;
  }
  if (!m_report.hasGroup) {
    result.position = line;
    return result;
  }
  const auto after = std::upper_bound(m_groupLineStart.begin(), m_groupLineStart.end() - 1, line);
  const int group = static_cast<int>(after - m_groupLineStart.begin()) - 1;
  const qint64 offset = line - m_groupLineStart[static_cast<std::size_t>(group)];
  const GroupRun& run = m_index.groups[static_cast<std::size_t>(group)];
  result.group = group;
  if (offset == 0) {
    result.kind = LineKind::GroupHeader;
  } else if (offset <= run.count) {
    // A group's records are consecutive in report order, starting from the run's first position.
    result.position = run.firstPosition + offset - 1;
  } else {
    result.kind = LineKind::GroupFooter;
  }
  return result;
}

}  // namespace report
