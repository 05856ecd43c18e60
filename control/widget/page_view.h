#pragma once
// The pages of a report, one below the other, in a scroll area. Only the
// pages that intersect the viewport are painted (through the document's
// paintPage, cached as images at the current zoom), so a report of any
// length scrolls at the cost of the one or two pages on screen.

#include <QAbstractScrollArea>
#include <QList>
#include <QRectF>
#include <functional>

#include "control/report/report_fonts.h"
#include "control/widget/page_image_cache.h"
#include "control/widget/report_loader.h"
#include "control/widget/zoom_range.h"

class QPainter;

namespace widget {

class DragPan;

enum class FitMode { None, Frame, Width };

class PageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // Rectangles (page points) to mark on a page, e.g. every find match.
  using PageMarks = std::function<QList<QRectF>(int page)>;

  static constexpr double kMinZoom = widget::kMinZoom;
  static constexpr double kMaxZoom = widget::kMaxZoom;

  explicit PageView(QWidget* parent = nullptr);

  void setDocument(SharedDocument document);
  const report::ReportDocument* document() const { return m_document.get(); }
  int pageCount() const;
  int currentPage() const { return m_currentPage; }  // 0-based
  double zoom() const { return m_zoom; }             // 1.0 = 100 %
  FitMode fitMode() const { return m_fitMode; }
  void setBackground(const QColor& color);
  // Shown on a page whose records' order is still being completed, followed
  // by how far that is.
  void setWaitingText(const QString& text) { m_waitingText = text; }
  // Pages of the last paint that waited for the order.
  QList<int> lastWaitingPages() const { return m_lastWaiting; }

  void setZoom(double zoom);  // leaves any fit mode
  // The same, keeping the spot of the pages under `at` (viewport
  // coordinates) where it is: Ctrl + wheel zooms around the pointer.
  void setZoomAround(double zoom, QPoint at);
  void setFitMode(FitMode mode);
  void goToPage(int page);
  // Scrolls `rect` (page points) of `page` into view and outlines it.
  void showMatch(int page, const QRectF& rect);
  void clearMatch();
  // Scrolls no more than needed to bring `rect` (page points) of `page`
  // into view, marking nothing: the row the keyboard moved the selection to.
  void ensureVisible(int page, const QRectF& rect);
  // `rect` (page points) of `page` in viewport pixels.
  QRect viewportRect(int page, const QRectF& rect) const;
  void setPageMarks(PageMarks marks);
  // Rows the reader selected, painted under the find marks.
  void setSelectionMarks(PageMarks marks);
  // One page a row, or two side by side (for landscape screens).
  void setPagesPerRow(int pages);
  int pagesPerRow() const { return m_pagesPerRow; }
  // Dragging a zoomed page about with the mouse.
  DragPan* pan() const { return m_pan; }

  // The cell the arrow keys move on the page shown: its row in the page's
  // table (group headers, subtotals and totals are rows too) and its
  // column; both -1 while the page has no table. A new page keeps the column
  // and starts at its first row.
  int cellRow() const;
  int cellColumn() const;
  // Makes that cell of `page` the current one, `page` the current page, and
  // scrolls no more than needed to show it (not at all with `scroll` false).
  void setCurrentCell(int page, int row, int column, bool scroll = true);
  // The current cell in viewport pixels; empty without one.
  QRect currentCellRect() const;

  // The page under `at` (viewport coordinates) and the spot on it in page
  // points; false between pages or without a report.
  bool pageAt(QPoint at, int* page, QPointF* point) const;
  // The whole value of a text cut to fit its cell at `at`, else empty.
  QString cutTextAt(QPoint at) const;

  // Pages painted since the document was set (the cache's count), and the
  // pages the last paint event drew: for checking that only visible pages
  // cost anything.
  int paintedPageCount() const { return m_cache.paintedCount() + m_directPaints; }
  QList<int> lastPaintedPages() const { return m_lastPainted; }

 signals:
  void currentPageChanged(int page);
  void currentCellChanged();
  void zoomChanged(double zoom);
  // Ctrl + mouse wheel: +1 to zoom in a step, -1 to zoom out, around the
  // pointer at `at` (viewport coordinates).
  void zoomStepRequested(int direction, QPoint at);
  // A paint found that the data file changed under the report and its old
  // bytes are gone; nothing of it was shown.
  void dataChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  double pixelsPerPoint() const;
  QSize pagePixels() const;
  qint64 pageStride() const;  // page height plus the gap: one row of pages
  int rowOf(int page) const;
  int rowWidth() const;  // pixels of a row of pages, gaps included
  // Moves the pages by `delta` pixels, as a hand dragging them would.
  void panBy(QPoint delta);
  qint64 contentHeight() const;
  qint64 scrollY() const;
  void setScrollY(qint64 y);
  void applyFit();
  void relayout();
  // The window's top in pages (3.25: a quarter down the fourth page), and a
  // relayout at a new zoom or size that puts that place on top again.
  double currentPlace() const;
  void relayoutAt(double place);
  void updateCurrentFromScroll();
  QPoint pageOrigin(int page) const;  // viewport coordinates
  bool cachesPages() const;
  void paintWaiting(QPainter& painter, const QRect& frame);
  int cellRows() const;  // rows of the table on the current page
  int cellColumns() const;
  // Arrows, Home and End on the cells; false for keys they leave alone.
  bool moveCellByKey(const QKeyEvent* event);
  void scrollToCell();
  // Tells everyone the page changed (after m_currentPage and the cell are set).
  void pageChanged();
  void paintPages(QPaintEvent* event);

  SharedDocument m_document;
  PageImageCache m_cache;
  double m_zoom = 1.0;
  FitMode m_fitMode = FitMode::Frame;
  int m_currentPage = 0;
  int m_cellRow = 0;  // kept in range when read: a page's rows come late while its order is completed
  int m_cellColumn = 0;
  int m_unit = 1;  // content pixels per scroll-bar step, so huge reports fit an int
  bool m_programmaticScroll = false;
  int m_matchPage = -1;
  QRectF m_matchRect;
  PageMarks m_marks;
  PageMarks m_selection;
  QList<int> m_lastPainted;
  QList<int> m_lastWaiting;
  QString m_waitingText;
  mutable int m_textsPage = -1;  // the page m_texts was read from
  mutable QList<report::PaintedText> m_texts;
  int m_directPaints = 0;
  int m_pagesPerRow = 1;
  DragPan* m_pan = nullptr;
};

}  // namespace widget
