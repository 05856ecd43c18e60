#pragma once
// Paints one page of a ReportDocument: title or running head, charts on the
// first page, column captions, the page's table lines and the page number.
// Only the records on the page are read from the data file.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "control/report/page_layout.h"

namespace report {

class ReportDocument;

// How a text wider than its cell is made to fit: cut with an ellipsis, or
// broken over two lines. Table values are set smaller a column at a time
// before that (PagePainter::fitColumns).
enum class CellFit { Elide, Wrap };

// Texts a page shows besides its data, for whoever must know them without
// painting (find): the page number line, and a group header carried over
// to the top of the next page.
QString PageNumberText(int page, int pageCount);
QString ContinuedGroupHeaderText(const ReportDocument& document, int group);
// The table cell's text inset on each side, in page points.
double CellPadding(const ReportDocument& document);

class PagePainter {
 public:
  PagePainter(const ReportDocument& document, QPainter& painter, const QRectF& target);
  void paint(int page);

 private:
  void paintTitle();
  void paintNoData();
  void paintRunningHead();
  void paintCharts();
  void paintColumnCaptions(double top);
  void paintLine(const FlowLine& line, const QRectF& row, int rowOnPage, const QStringList& cells,
                 const std::vector<double>& widths);
  void paintRecord(const QStringList& cells, const std::vector<double>& widths, const QRectF& row, bool shaded);
  void paintSumRow(const QString& label, const QStringList& sumColumns, const std::vector<double>& sums,
                   const QRectF& row, const QColor& background);
  void paintFooter(int page);
  // Reads the page's records and sets one size per column for its values
  // and sums: as small as the widest of them needs, down to a limit, so a
  // column never mixes sizes.
  void fitColumns(int page);
  double cellWidth(int column) const;
  // `width`, when not negative, is the text's advance in `font` on one line.
  void drawCell(const QRectF& cell, const QString& text, Qt::Alignment align, const QFont& font,
                CellFit fit = CellFit::Elide, double width = -1);
  void useFont(const QFont& font);
  bool wrapCell(const QRectF& inner, const QString& line, const QString& text, Qt::Alignment align, const QFont& font);

  const ReportDocument& m_document;
  QPainter& m_painter;
  QRectF m_target;
  const PageGeometry& m_geometry;
  QFont m_text, m_bold, m_small;
  QList<QFont> m_columnText, m_columnBold;        // per column, set by fitColumns
  std::vector<bool> m_columnShrunk;               // per column: set smaller than the table's size
  std::vector<QStringList> m_pageCells;           // per table line of the page: a record's cells
  std::vector<std::vector<double>> m_pageWidths;  // their advances in the table's font, one line each
  double m_padding;
};

}  // namespace report
