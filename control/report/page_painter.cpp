/*
 * Paints one report page through QPainter, scaled into a target rectangle. Page 0 gets the title
 * and charts and later pages a running head; then come the column captions, one row per table line
 * of the page, and the page number. Before the rows, fitColumns reads each record once, measures
 * every value and picks one font size per column. It stores cells, widths and fonts that paintLine
 * and paintRecord then look up by the line's offset on the page. Most text goes through drawCell,
 * which pads the cell, turns line breaks into spaces, then draws the line whole, wraps it onto two
 * lines, or cuts it with an ellipsis.
 */
#include "control/report/page_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "control/report/chart_painter.h"
#include "control/report/report_document.h"
#include "control/report/report_fonts.h"

namespace report {
namespace {

const QColor kRule(0x9A, 0xA3, 0xAE);
const QColor kCaptionBackground(0xE3, 0xE8, 0xEF);
const QColor kShade(0xF5, 0xF7, 0xF9);
const QColor kGroupBackground(0xD9, 0xE3, 0xEE);
const QColor kFooterBackground(0xEE, 0xF2, 0xF6);
const QColor kTotalsBackground(0xCF, 0xDA, 0xE6);
const QColor kMuted(0x55, 0x5B, 0x66);
// The smallest a value is set to fit its cell, as a share of the table's size.
constexpr double kMinShrink = 0.7;

Qt::Alignment ToQt(Alignment align) {
  switch (align) {
    case Alignment::Left: return Qt::AlignLeft;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
  }
  // Any other value falls back to left alignment.
  return Qt::AlignLeft;
}

// A field may hold line breaks; a table cell shows one line.
QString OneLine(const QString& text) {
  const auto breaks = [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\t'; };
  if (std::none_of(text.cbegin(), text.cend(), breaks)) return text;  // shared, not copied
  // Each break becomes one space, so the line keeps the field's length and character indexes.
  QString line = text;
  for (QChar& c : line)
    if (breaks(c)) c = u' ';
  return line;
}

// Whether elidedText would give back `line` whole, `width` being its
// advance: it compares in 1/64 units, so the room is rounded down to them.
// Texts that elidedText reads as several variants (U+009C) or that
// horizontalAdvance measures only up to a line separator go to elidedText.
bool FitsWhole(const QString& line, double width, double room) {
  // With a room of 100.03 points the limit is 6401 / 64 = 100.015625, so a text 100.02 wide goes
  // to elidedText.
  return width <= std::floor(room * 64) / 64 && !line.contains(QChar(0x9C)) && !line.contains(QChar(0x2028));
}

// Calls `visit(column, text)` for each cell of a sum row that shows a sum.
template <typename Visit>
void ForEachSumCell(const ReportDocument& document, const QStringList& sumColumns, const std::vector<double>& sums,
                    Visit visit) {
  const QList<ColumnDef>& columns = document.reportTemplate().columns;
  // Sums follow sumColumns index by index, and a sum column without a sum value is skipped.
  // Template columns are matched by data column, so a data column shown twice gets its sum in both
  // places.
  for (qsizetype s = 0; s < sumColumns.size() && s < static_cast<qsizetype>(sums.size()); ++s) {
    for (qsizetype c = 0; c < columns.size(); ++c) {
      if (columns[c].dataColumn == sumColumns[s])
        visit(c, document.formatSum(sumColumns[s], sums[static_cast<std::size_t>(s)]));
    }
  }
}

}  // namespace

// Pages are numbered from 1: page 0 of 12 reads "1 / 12".
QString PageNumberText(int page, int pageCount) { return QStringLiteral("%1 / %2").arg(page + 1).arg(pageCount); }

QString ContinuedGroupHeaderText(const ReportDocument& document, int group) {
  // The suffix's language follows the document's isKorean flag, as the no-data message does.
  return document.groupHeaderText(group) +
         (document.isKorean() ? QStringLiteral(" (계속)") : QStringLiteral(" (continued)"));
}

// At 10 pt the padding is 4.5 points on either side of a cell.
double CellPadding(const ReportDocument& document) { return document.reportTemplate().fontSizePt * 0.45; }

PagePainter::PagePainter(const ReportDocument& document, QPainter& painter, const QRectF& target)
    : m_document(document), m_painter(painter), m_target(target), m_geometry(document.layout().geometry()) {
  const double size = document.reportTemplate().fontSizePt;
  // The fonts are made for the painter's device, which all later measuring in this painter also
  // uses.
  m_text = ReportFont(size, false, painter.device());
  m_bold = ReportFont(size, true, painter.device());
  m_small = ReportFont(size * 0.9, false, painter.device());
  m_padding = CellPadding(document);
}

void PagePainter::paint(int page) {
  m_painter.save();
  const QSizeF size = m_geometry.page;
  // The page is scaled uniformly to fit and then centred. An A4 page (595.28 × 841.89) in a 600 ×
  // 800 target scales by about 0.950 and sits about 17 points in from each side.
  const double scale = std::min(m_target.width() / size.width(), m_target.height() / size.height());
  m_painter.translate(m_target.left() + (m_target.width() - size.width() * scale) / 2,
                      m_target.top() + (m_target.height() - size.height() * scale) / 2);
  m_painter.scale(scale, scale);
  m_painter.setRenderHint(QPainter::Antialiasing, true);
  m_painter.setRenderHint(QPainter::TextAntialiasing, true);
  // From here on drawing is in page points, clipped to the page; restore() at each return undoes
  // the transform, clip and hints.
  m_painter.setClipRect(QRectF(QPointF(0, 0), size));
  m_painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);

  const PageLayout& layout = m_document.layout();
  if (m_document.recordCount() == 0) {
    // A data file with its header only: the title, and that there is nothing
    // to show, rather than empty chart frames and a table of no rows.
    paintTitle();
    paintNoData();
    paintFooter(page);
    m_painter.restore();
    return;
  }
  if (page == 0) {
    paintTitle();
    // Charts appear only on the first page, below the title.
    paintCharts();
  } else {
    paintRunningHead();
  }
  // A page given to charts has no table, not even captions.
  if (layout.capacity(page) > 0) {
    // fitColumns must run first, because it fills the cells, widths and column fonts that the rows
    // below read.
    fitColumns(page);
    const double top = layout.tableTop(page);
    paintColumnCaptions(top);
    double y = top + m_geometry.headerRowHeight;
    int row = 0;
    // The carried header takes row 0, so the alternate shading of the rows after it keeps
    // alternating as if it were a line.
    if (const int group = layout.continuedGroup(page); group >= 0) {
      const QRectF band(m_geometry.content.left(), y, m_geometry.content.width(), m_geometry.rowHeight);
      m_painter.fillRect(band, kGroupBackground);
      m_painter.setPen(Qt::black);
      drawCell(band, ContinuedGroupHeaderText(m_document, group), Qt::AlignLeft | Qt::AlignVCenter, m_bold);
      y += m_geometry.rowHeight;
      ++row;
    }
    // Rows follow the page's lines in order, each one row high.
    for (qint64 line = layout.pageFirstLine(page); line < layout.pageEndLine(page); ++line, ++row) {
      // Cells and widths are stored by the line's offset on the page, not by its row, which is one
      // more when a header is carried.
      const auto onPage = static_cast<std::size_t>(line - layout.pageFirstLine(page));
      paintLine(layout.lineAt(line),
                QRectF(m_geometry.content.left(), y, m_geometry.content.width(), m_geometry.rowHeight), row,
                m_pageCells[onPage], m_pageWidths[onPage]);
      y += m_geometry.rowHeight;
    }
    // A closing rule under the last row.
    m_painter.setPen(QPen(kRule, 0.6));
    m_painter.drawLine(QPointF(m_geometry.content.left(), y), QPointF(m_geometry.content.right(), y));
  }
  paintFooter(page);
  m_painter.restore();
}

void PagePainter::paintTitle() {
  const ReportTemplate& report = m_document.reportTemplate();
  const double size = report.fontSizePt;
  const QRectF content = m_geometry.content;
  double y = content.top();
  const QFont title = ReportFont(size * 2.2, true, m_painter.device());
  // These are the same heights as the layout's title block, so the charts and table below start
  // where the layout expects.
  const double titleHeight = size * 2.2 * 1.5;
  drawCell(QRectF(content.left(), y, content.width(), titleHeight), report.title, Qt::AlignLeft | Qt::AlignVCenter,
           title);
  y += titleHeight;
  if (!report.subtitle.isEmpty()) {
    const QFont subtitle = ReportFont(size * 1.3, false, m_painter.device());
    m_painter.setPen(kMuted);
    const double height = size * 1.3 * 1.6;
    m_painter.setFont(subtitle);
    // The subtitle is cut to the full content width directly, without the cell padding drawCell
    // would add.
    DrawTextLine(
        m_painter, QRectF(content.left(), y, content.width(), height), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(subtitle, m_painter.device()).elidedText(report.subtitle, Qt::ElideRight, content.width()));
    y += height;
  }
  m_painter.setPen(QPen(QColor(0x3B, 0x6E, 0xA8), 1.5));
  // The rule sits half a font size into the block's final gap of 1.5 font sizes.
  const double rule = y + size * 0.5;
  m_painter.drawLine(QPointF(content.left(), rule), QPointF(content.right(), rule));
}

void PagePainter::paintNoData() {
  const QRectF content = m_geometry.content;
  const double top = content.top() + m_geometry.titleBlockHeight;
  const double size = m_document.reportTemplate().fontSizePt * 1.6;
  m_painter.setPen(kMuted);
  // The message box is four times its enlarged size tall and starts where charts or the table
  // would.
  drawCell(QRectF(content.left(), top, content.width(), size * 4),
           m_document.isKorean() ? QStringLiteral("데이터가 없습니다") : QStringLiteral("No data"), Qt::AlignCenter,
           ReportFont(size, false, m_painter.device()));
}

void PagePainter::paintRunningHead() {
  const QRectF content = m_geometry.content;
  // The title takes 70% of the running head's height; the rest is a gap under the rule.
  const double height = m_geometry.runningHeadHeight * 0.7;
  m_painter.setPen(kMuted);
  drawCell(QRectF(content.left(), content.top(), content.width(), height), m_document.reportTemplate().title,
           Qt::AlignLeft | Qt::AlignVCenter, m_small);
  m_painter.setPen(QPen(kRule, 0.5));
  m_painter.drawLine(QPointF(content.left(), content.top() + height), QPointF(content.right(), content.top() + height));
}

void PagePainter::paintCharts() {
  const ReportTemplate& report = m_document.reportTemplate();
  if (report.charts.isEmpty()) return;
  double wanted = 0;
  // This sums the heights the way computeGeometry does, so the factor matches the room the layout
  // kept.
  for (const ChartDef& chart : report.charts) wanted += MmToPoints(chart.heightMm) + report.fontSizePt;
  // Charts taller than the room the layout gave them shrink together.
  const double factor = wanted > 0 ? std::min(1.0, m_geometry.chartsHeight / wanted) : 1.0;
  double y = m_geometry.content.top() + m_geometry.titleBlockHeight;
  for (qsizetype i = 0; i < report.charts.size(); ++i) {
    // With 600 points wanted and 450 given, the factor 0.75 shrinks every chart and every gap
    // alike.
    const double height = MmToPoints(report.charts[i].heightMm) * factor;
    const QRectF area(m_geometry.content.left(), y, m_geometry.content.width(), height);
    // A chart without computed data in the index keeps its space but stays blank.
    if (i < m_document.index().charts.size())
      PaintChart(m_painter, area, report.charts[i], m_document.index().charts[i], report.fontSizePt);
    y += height + report.fontSizePt * factor;
  }
}

void PagePainter::paintColumnCaptions(double top) {
  const ReportTemplate& report = m_document.reportTemplate();
  // The caption band is ruled above and below across the whole content width.
  const QRectF band(m_geometry.content.left(), top, m_geometry.content.width(), m_geometry.headerRowHeight);
  m_painter.fillRect(band, kCaptionBackground);
  m_painter.setPen(QPen(kRule, 0.8));
  m_painter.drawLine(band.topLeft(), band.topRight());
  m_painter.drawLine(band.bottomLeft(), band.bottomRight());
  m_painter.setPen(Qt::black);
  for (qsizetype c = 0; c < report.columns.size(); ++c) {
    const QRectF cell(m_geometry.columnLeft[c], top, m_geometry.columnWidth[c], m_geometry.headerRowHeight);
    // Captions may wrap onto two lines rather than be cut.
    drawCell(cell, report.columns[c].caption, ToQt(report.columns[c].align) | Qt::AlignVCenter, m_bold, CellFit::Wrap);
  }
}

void PagePainter::paintLine(const FlowLine& line, const QRectF& row, int rowOnPage, const QStringList& cells,
                            const std::vector<double>& widths) {
  const ReportTemplate& report = m_document.reportTemplate();
  const ReportIndex& index = m_document.index();
  switch (line.kind) {
    // Shading follows the row on the page, counting the carried header, group headers and footers,
    // not just the records.
    case LineKind::Record: paintRecord(cells, widths, row, rowOnPage % 2 == 1); break;
    case LineKind::GroupHeader:
      m_painter.fillRect(row, kGroupBackground);
      m_painter.setPen(Qt::black);
      // The group header spans the full row in the unshrunk bold font, not the column fonts.
      drawCell(row, m_document.groupHeaderText(line.group), Qt::AlignLeft | Qt::AlignVCenter, m_bold);
      break;
    case LineKind::GroupFooter:
      paintSumRow(m_document.groupFooterText(line.group), report.group.sumColumns,
                  index.groups[static_cast<std::size_t>(line.group)].sums, row, kFooterBackground);
      break;
    case LineKind::Totals:
      paintSumRow(m_document.totalsText(), report.totals.sumColumns, index.totalSums, row, kTotalsBackground);
      // The heavier rule is drawn over the lighter one that paintSumRow drew at the row's top.
      m_painter.setPen(QPen(kRule, 1.2));
      m_painter.drawLine(row.topLeft(), row.topRight());
      break;
  }
}

void PagePainter::paintRecord(const QStringList& cells, const std::vector<double>& widths, const QRectF& row,
                              bool shaded) {
  if (shaded) m_painter.fillRect(row, kShade);
  const ReportTemplate& report = m_document.reportTemplate();
  m_painter.setPen(Qt::black);
  for (qsizetype c = 0; c < report.columns.size() && c < cells.size(); ++c) {
    const QRectF cell(m_geometry.columnLeft[c], row.top(), m_geometry.columnWidth[c], row.height());
    // fitColumns measured the value in the table's font; a column set smaller is measured again.
    const double width = m_columnShrunk[static_cast<std::size_t>(c)] ? -1 : widths[static_cast<std::size_t>(c)];
    // Each column draws in the font fitColumns chose for it.
    drawCell(cell, cells[c], ToQt(report.columns[c].align) | Qt::AlignVCenter, m_columnText[c], CellFit::Elide, width);
  }
}

void PagePainter::paintSumRow(const QString& label, const QStringList& sumColumns, const std::vector<double>& sums,
                              const QRectF& row, const QColor& background) {
  const ReportTemplate& report = m_document.reportTemplate();
  m_painter.fillRect(row, background);
  m_painter.setPen(QPen(kRule, 0.5));
  m_painter.drawLine(row.topLeft(), row.topRight());
  // The label takes the columns left of the first column that shows a sum.
  qsizetype firstSum = report.columns.size();
  for (qsizetype c = 0; c < report.columns.size(); ++c) {
    if (sumColumns.contains(report.columns[c].dataColumn)) {
      firstSum = c;
      break;
    }
  }
  // With the first sum in column 3, the label spans columns 0 to 2; with no sum column shown, it
  // spans the whole row.
  const double labelRight = firstSum < report.columns.size() ? m_geometry.columnLeft[firstSum] : row.right();
  m_painter.setPen(Qt::black);
  // The label keeps the table's bold font, unshrunk, and is cut if it does not fit.
  drawCell(QRectF(row.left(), row.top(), labelRight - row.left(), row.height()), label,
           Qt::AlignLeft | Qt::AlignVCenter, m_bold);
  ForEachSumCell(m_document, sumColumns, sums, [&](qsizetype c, const QString& text) {
    const QRectF cell(m_geometry.columnLeft[c], row.top(), m_geometry.columnWidth[c], row.height());
    // Sums are right-aligned in the column's bold font from fitColumns.
    drawCell(cell, text, Qt::AlignRight | Qt::AlignVCenter, m_columnBold[c]);
  });
}

// The room for text: the column width less the padding on both sides.
double PagePainter::cellWidth(int column) const { return m_geometry.columnWidth[column] - 2 * m_padding; }

void PagePainter::fitColumns(int page) {
  // A value a little too wide is set smaller rather than cut, so print and
  // PDF keep it whole; only what even the smallest size cannot hold is cut.
  // The whole column takes that size, so its values read as one column.
  const qsizetype columns = m_document.reportTemplate().columns.size();
  std::vector<double> scale(static_cast<std::size_t>(columns), 1.0);
  // A column's factor is the smallest room-to-width ratio among its values, less 2%: a value 100
  // wide in a room of 90 gives 90 / 100 × 0.98 = 0.882.
  auto fit = [&](qsizetype c, const QString& value, const QFont& font) {
    const double room = cellWidth(static_cast<int>(c));
    const double width = TextAdvance(OneLine(value), font, m_painter.device());
    // A column with no room is never scaled; drawCell draws nothing in it anyway.
    if (room > 0 && width > room)
      scale[static_cast<std::size_t>(c)] = std::min(scale[static_cast<std::size_t>(c)], room / width * 0.98);
    return width;
  };
  const PageLayout& layout = m_document.layout();
  const ReportTemplate& report = m_document.reportTemplate();
  const ReportIndex& index = m_document.index();
  // The page's records are read once, here, and painted from what was read.
  const auto lines = static_cast<std::size_t>(layout.pageEndLine(page) - layout.pageFirstLine(page));
  // Both lists are resized to the page's lines and emptied, so nothing from a previous page is
  // reused.
  m_pageCells.assign(lines, QStringList());
  m_pageWidths.assign(lines, std::vector<double>());
  for (qint64 line = layout.pageFirstLine(page); line < layout.pageEndLine(page); ++line) {
    const FlowLine flow = layout.lineAt(line);
    QStringList& cells = m_pageCells[static_cast<std::size_t>(line - layout.pageFirstLine(page))];
    switch (flow.kind) {
      case LineKind::Record: {
        m_document.displayRow(flow.position, cells);
        std::vector<double>& widths = m_pageWidths[static_cast<std::size_t>(line - layout.pageFirstLine(page))];
        // Only record widths are stored, measured in the table font; sums are measured here for
        // the factor and measured again when drawn.
        for (qsizetype c = 0; c < columns && c < cells.size(); ++c) widths.push_back(fit(c, cells[c], m_text));
        break;
      }
      case LineKind::GroupFooter:
        ForEachSumCell(m_document, report.group.sumColumns, index.groups[static_cast<std::size_t>(flow.group)].sums,
                       [&](qsizetype c, const QString& sum) { fit(c, sum, m_bold); });
        break;
      case LineKind::Totals:
        ForEachSumCell(m_document, report.totals.sumColumns, index.totalSums,
                       [&](qsizetype c, const QString& sum) { fit(c, sum, m_bold); });
        break;
      // Group headers span the whole row and set no column's size.
      case LineKind::GroupHeader: break;
    }
  }
  m_columnText.clear();
  m_columnBold.clear();
  m_columnShrunk.clear();
  for (double factor : scale) {
    // Factors below kMinShrink are raised to it, so a value that needs 0.588 is set at 0.7 and is
    // still cut with an ellipsis.
    m_columnText.append(ScaledReportFont(m_text, std::max(kMinShrink, factor), m_painter.device()));
    m_columnBold.append(ScaledReportFont(m_bold, std::max(kMinShrink, factor), m_painter.device()));
    // Shrunk means any factor below 1, clamped or not; paintRecord then measures again in the
    // smaller font instead of using the stored width.
    m_columnShrunk.push_back(factor < 1.0);
  }
}

void PagePainter::useFont(const QFont& font) {
  // Setting a font gives the painter a new one, which looks its glyphs up
  // again when drawing; most cells are in the font of the cell before.
  if (m_painter.font() != font) m_painter.setFont(font);
}

void PagePainter::paintFooter(int page) {
  const QRectF content = m_geometry.content;
  // The page number band is the bottom footerHeight of the content area, the same strip capacity()
  // keeps free of rows.
  const QRectF band(content.left(), content.bottom() - m_geometry.footerHeight, content.width(),
                    m_geometry.footerHeight);
  m_painter.setPen(QPen(kRule, 0.5));
  // The rule sits 3 points into the band, and the number fills the band below it.
  m_painter.drawLine(QPointF(band.left(), band.top() + 3), QPointF(band.right(), band.top() + 3));
  m_painter.setPen(kMuted);
  drawCell(band.adjusted(0, 3, 0, 0), PageNumberText(page, m_document.pageCount()), Qt::AlignHCenter | Qt::AlignVCenter,
           m_small);
}

void PagePainter::drawCell(const QRectF& cell, const QString& text, Qt::Alignment align, const QFont& font, CellFit fit,
                           double width) {
  const QRectF inner = cell.adjusted(m_padding, 0, -m_padding, 0);
  // A column narrower than twice the padding shows nothing.
  if (inner.width() <= 0) return;
  const QString line = OneLine(text);
  // A negative width means measure here; paintRecord passes a stored width to skip the measuring.
  if (width < 0) width = TextAdvance(line, font, m_painter.device());
  // Wrapping is tried only when the text is too wide. If it fails, the text is drawn as one line,
  // cut to fit.
  if (fit == CellFit::Wrap && width > inner.width() && wrapCell(inner, line, text, align, font)) return;
  useFont(font);
  if (FitsWhole(line, width, inner.width())) {
    DrawTextLine(m_painter, inner, align, line, text, width);
    return;
  }
  // What does not fit ends in an ellipsis instead of running into the next cell.
  const QFontMetricsF metrics(font, m_painter.device());
  DrawTextLine(m_painter, inner, align, metrics.elidedText(line, Qt::ElideRight, inner.width()), text);
}

bool PagePainter::wrapCell(const QRectF& inner, const QString& line, const QString& text, Qt::Alignment align,
                           const QFont& font) {
  // Two lines, broken at the blank that balances them best, in a font small
  // enough for two lines to share the cell's height.
  QList<qsizetype> blanks;
  // Blanks include the line breaks and tabs that OneLine turned into spaces.
  for (qsizetype i = 0; i < line.size(); ++i)
    if (line[i] == u' ') blanks.append(i);
  // A single word cannot wrap, so the caller cuts it instead.
  if (blanks.isEmpty()) return false;
  const QFontMetricsF full(font, m_painter.device());
  // The font shrinks only as far as two of its lines fill the cell's height. A 23-point cell with
  // a 12-point line height gives 23 / 24 ≈ 0.958; a cell taller than two lines keeps the full
  // size.
  const QFont smaller = ScaledReportFont(font, std::min(1.0, inner.height() / (2 * full.height())), m_painter.device());
  const QFontMetricsF metrics(smaller, m_painter.device());
  qsizetype best = -1;
  double bestWidth = 0;
  for (qsizetype blank : blanks) {
    const double wider =
        std::max(metrics.horizontalAdvance(line.left(blank)), metrics.horizontalAdvance(line.mid(blank + 1)));
    // Each blank is scored by the wider of its two halves; on a tie the earlier blank stays.
    if (best < 0 || wider < bestWidth) {
      best = blank;
      bestWidth = wider;
    }
  }
  // Even the best break may leave a half too wide; the caller then cuts the text in its original
  // font.
  if (bestWidth > inner.width()) return false;
  useFont(smaller);
  // Each line gets half the height, the upper aligned to its bottom and the lower to its top, so
  // the two meet at the middle; the given vertical alignment is dropped.
  const double half = inner.height() / 2;
  const Qt::Alignment across = align & Qt::AlignHorizontal_Mask;
  DrawTextLine(m_painter, QRectF(inner.left(), inner.top(), inner.width(), half), across | Qt::AlignBottom,
               line.left(best), text);
  DrawTextLine(m_painter, QRectF(inner.left(), inner.top() + half, inner.width(), half), across | Qt::AlignTop,
               line.mid(best + 1), text);
  return true;
}

}  // namespace report
