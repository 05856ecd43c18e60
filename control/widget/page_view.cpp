#include "control/widget/page_view.h"

#include "control/report/page_texts.h"
#include "control/widget/drag_pan.h"
#include "control/report/page_locator.h"
#include "control/widget/page_view_accessible.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace widget {
namespace {

constexpr int kMargin = 12;  // around the pages
constexpr int kGap = 12;     // between pages
constexpr qint64 kMaxScrollSteps = 1'000'000'000;
// A page image larger than this (an A4 page at about 250 %) is not kept:
// such pages are painted straight into the window, clipped to what shows.
constexpr qint64 kMaxCachedPageBytes = qint64(40) << 20;

// For the start-up benchmark only (off unless REPORTS_EXIT_AFTER_FIRST_PAGE
// is set): one line on stdout once a report page has been painted, then quit.
void NoteFirstPagePainted() {
  static const bool wanted = qEnvironmentVariableIsSet("REPORTS_EXIT_AFTER_FIRST_PAGE");
  static bool noted = false;
  if (!wanted || noted) return;
  noted = true;
  std::fputs("first-page-painted\n", stdout);
  std::fflush(stdout);
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallPageViewAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  // The scroll area fills with Base; the host's colour around the pages is
  // set as Window (setBackground), so that is what must fill.
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  setBackground(Qt::white);
  m_pan = new DragPan(
      viewport(), [this](QPoint delta) { panBy(delta); },
      [this] { return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0; });
}

void PageView::setBackground(const QColor& color) {
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, color);
  viewport()->setPalette(palette);
}

void PageView::setDocument(SharedDocument document) {
  m_document = std::move(document);
  m_textsPage = -1;
  m_texts.clear();
  m_cache.setDocument(m_document.get());
  m_directPaints = 0;
  m_currentPage = 0;
  m_cellRow = 0;
  m_cellColumn = 0;
  m_matchPage = -1;
  relayout();
  setScrollY(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  pageChanged();
}

void PageView::pageChanged() {
  emit currentPageChanged(m_currentPage);
  AnnouncePageShown(this);
  emit currentCellChanged();
  AnnounceCurrentCell(this);
}

int PageView::cellRows() const { return m_document ? report::PageTableRows(*m_document, m_currentPage) : 0; }

int PageView::cellColumns() const {
  return m_document ? static_cast<int>(m_document->layout().geometry().columnLeft.size()) : 0;
}

int PageView::cellRow() const {
  const int rows = cellRows();
  if (rows == 0 || cellColumns() == 0) return -1;
  return std::clamp(m_cellRow, 0, rows - 1);
}

int PageView::cellColumn() const {
  const int columns = cellColumns();
  if (columns == 0 || cellRows() == 0) return -1;
  return std::clamp(m_cellColumn, 0, columns - 1);
}

QRect PageView::currentCellRect() const {
  const int row = cellRow();
  if (row < 0) return {};
  return viewportRect(m_currentPage, report::PageCellRect(*m_document, m_currentPage, row, cellColumn()));
}

void PageView::setCurrentCell(int page, int row, int column, bool scroll) {
  if (!m_document || page < 0 || page >= pageCount()) return;
  const bool moved = page != m_currentPage;
  m_currentPage = page;
  m_cellRow = std::max(0, row);
  m_cellColumn = std::max(0, column);
  if (scroll) scrollToCell();
  viewport()->update();
  if (moved) {
    pageChanged();
  } else {
    emit currentCellChanged();
    AnnounceCurrentCell(this);
  }
}

void PageView::scrollToCell() {
  const QRect cell = currentCellRect();
  if (cell.isEmpty()) return;
  // As ensureVisible(), but the cell's page stays current whatever share
  // of the window it takes.
  const qint64 y = scrollY();
  if (cell.top() < 0)
    setScrollY(std::max<qint64>(0, y + cell.top() - (m_unit - 1)));
  else if (cell.bottom() >= viewport()->height())
    setScrollY(y + cell.bottom() + 1 - viewport()->height());
  QScrollBar* h = horizontalScrollBar();
  m_programmaticScroll = true;
  if (cell.left() < 0 || cell.width() > viewport()->width())
    h->setValue(h->value() + cell.left());
  else if (cell.right() >= viewport()->width())
    h->setValue(h->value() + cell.right() + 1 - viewport()->width());
  m_programmaticScroll = false;
}

int PageView::pageCount() const { return m_document ? m_document->pageCount() : 0; }

double PageView::pixelsPerPoint() const { return m_zoom * logicalDpiY() / 72.0; }

QSize PageView::pagePixels() const {
  if (!m_document) return {};
  const QSizeF points = m_document->pageSizePoints();
  const double ppp = pixelsPerPoint();
  return QSize(std::max(1, static_cast<int>(std::lround(points.width() * ppp))),
               std::max(1, static_cast<int>(std::lround(points.height() * ppp))));
}

qint64 PageView::pageStride() const { return pagePixels().height() + kGap; }

int PageView::rowOf(int page) const { return page / m_pagesPerRow; }

int PageView::rowWidth() const { return m_pagesPerRow * pagePixels().width() + (m_pagesPerRow - 1) * kGap; }

void PageView::setPagesPerRow(int pages) {
  pages = std::clamp(pages, 1, 2);
  if (pages == m_pagesPerRow) return;
  const int current = m_currentPage;
  const double before = m_zoom;
  m_pagesPerRow = pages;
  relayoutAt(rowOf(current));
  if (m_zoom != before) emit zoomChanged(m_zoom);
}

void PageView::panBy(QPoint delta) {
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
  setScrollY(std::max<qint64>(0, scrollY() - delta.y()));
  updateCurrentFromScroll();
  viewport()->update();
}

qint64 PageView::contentHeight() const {
  const int pages = pageCount();
  if (pages == 0) return 0;
  return 2 * kMargin + (rowOf(pages - 1) + 1) * pageStride() - kGap;
}

qint64 PageView::scrollY() const { return qint64(verticalScrollBar()->value()) * m_unit; }

void PageView::setScrollY(qint64 y) {
  m_programmaticScroll = true;
  verticalScrollBar()->setValue(static_cast<int>((y + m_unit - 1) / m_unit));
  m_programmaticScroll = false;
}

void PageView::setZoom(double zoom) {
  m_fitMode = FitMode::None;
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == m_zoom) return;
  const double place = currentPlace();
  m_zoom = zoom;
  relayoutAt(place);
  emit zoomChanged(m_zoom);
}

void PageView::setZoomAround(double zoom, QPoint at) {
  m_fitMode = FitMode::None;
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (!m_document || pageCount() == 0 || zoom == m_zoom) {
    setZoom(zoom);
    return;
  }
  // Where `at` is, in pages down and page widths across.
  const double down = static_cast<double>(scrollY() + at.y() - kMargin) / static_cast<double>(pageStride());
  const double across = static_cast<double>(at.x() - pageOrigin(0).x()) / rowWidth();
  m_zoom = zoom;
  relayout();
  setScrollY(std::max<qint64>(0, std::llround(kMargin + down * static_cast<double>(pageStride()) - at.y())));
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(kMargin + across * rowWidth() - at.x())));
  updateCurrentFromScroll();
  viewport()->update();
  emit zoomChanged(m_zoom);
}

void PageView::setFitMode(FitMode mode) {
  m_fitMode = mode;
  const double before = m_zoom;
  // A fitted frame shows the current page whole, from its top.
  relayoutAt(mode == FitMode::Frame ? rowOf(m_currentPage) : currentPlace());
  if (m_zoom != before) emit zoomChanged(m_zoom);
}

double PageView::currentPlace() const {
  if (!m_document || pageCount() == 0) return 0;
  return static_cast<double>(scrollY()) / static_cast<double>(pageStride());
}

void PageView::relayoutAt(double place) {
  relayout();
  if (!m_document || pageCount() == 0) return;
  // At the end of the range the scroll position does not say which page is
  // current; the current page's top is the place then.
  if (static_cast<int>(place) == rowOf(m_currentPage)) {
    setScrollY(std::llround(place * static_cast<double>(pageStride())));
  } else {
    setScrollY(rowOf(m_currentPage) * pageStride());
  }
  viewport()->update();
}

void PageView::applyFit() {
  if (!m_document || m_fitMode == FitMode::None) return;
  const QSizeF points = m_document->pageSizePoints();
  const double dpi = logicalDpiY() / 72.0;
  // Side by side, the pages share the width.
  const double width = std::max(16, viewport()->width() - 2 * kMargin - (m_pagesPerRow - 1) * kGap) / m_pagesPerRow;
  const double height = std::max(16, viewport()->height() - 2 * kMargin);
  double zoom = width / (points.width() * dpi);
  if (m_fitMode == FitMode::Frame) zoom = std::min(zoom, height / (points.height() * dpi));
  m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

void PageView::relayout() {
  applyFit();
  const QSize page = pagePixels();
  m_cache.setPageSize(cachesPages() ? page * devicePixelRatioF() : QSize(), devicePixelRatioF());
  const qint64 height = contentHeight();
  const qint64 range = std::max<qint64>(0, height - viewport()->height());
  m_unit = static_cast<int>(std::max<qint64>(1, range / kMaxScrollSteps + 1));
  QScrollBar* v = verticalScrollBar();
  // A range that shrinks under the position moves it; that is no user scroll.
  m_programmaticScroll = true;
  v->setRange(0, static_cast<int>(range / m_unit));
  m_programmaticScroll = false;
  v->setPageStep(std::max(1, static_cast<int>(viewport()->height() / m_unit)));
  v->setSingleStep(std::max(1, 40 / m_unit));
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, std::max(0, rowWidth() + 2 * kMargin - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(40);
  viewport()->update();
}

void PageView::goToPage(int page) {
  const int pages = pageCount();
  if (pages == 0) return;
  page = std::clamp(page, 0, pages - 1);
  setScrollY(rowOf(page) * pageStride());
  if (page != m_currentPage) {
    m_currentPage = page;
    m_cellRow = 0;
    pageChanged();
  }
  viewport()->update();
}

void PageView::showMatch(int page, const QRectF& rect) {
  if (page < 0 || page >= pageCount()) return;
  m_matchPage = page;
  m_matchRect = rect;
  // The match's cell becomes the current one, where the keys go on from.
  int row = -1, column = -1;
  const bool onCell = report::PageCellAt(*m_document, page, rect.center(), &row, &column) && row >= 0;
  const double ppp = pixelsPerPoint();
  const qint64 top = kMargin + rowOf(page) * pageStride() + static_cast<qint64>(rect.top() * ppp);
  const qint64 bottom = top + static_cast<qint64>(std::ceil(rect.height() * ppp));
  const qint64 y = scrollY();
  // Keep the whole page in view when it fits; otherwise bring the row to a
  // third of the way down.
  if (page != m_currentPage || top < y || bottom > y + viewport()->height()) {
    if (pagePixels().height() + 2 * kMargin <= viewport()->height()) {
      setScrollY(rowOf(page) * pageStride());
    } else {
      setScrollY(std::max<qint64>(0, top - viewport()->height() / 3));
    }
  }
  const int x = (page % m_pagesPerRow) * (pagePixels().width() + kGap) + static_cast<int>(rect.left() * ppp);
  QScrollBar* h = horizontalScrollBar();
  if (x < h->value() || x + rect.width() * ppp > h->value() + viewport()->width()) h->setValue(x - kMargin);
  const bool moved = page != m_currentPage;
  m_currentPage = page;
  if (onCell) {
    m_cellRow = row;
    m_cellColumn = column;
  } else if (moved) {
    m_cellRow = 0;
  }
  if (moved) {
    emit currentPageChanged(page);
    AnnouncePageShown(this);
  }
  emit currentCellChanged();
  // Said even while the find box keeps the keys: the match is what the
  // reader asked for, and a screen reader speaks a cell that takes the
  // accessible focus (it does not speak a label's new text).
  AnnounceCurrentCell(this, true);
  viewport()->update();
}

void PageView::ensureVisible(int page, const QRectF& rect) {
  if (page < 0 || page >= pageCount()) return;
  // Measured as it is drawn (viewportRect()), so that no rounding leaves the
  // last pixel row of it outside the window.
  const QRect shown = viewportRect(page, rect);
  const qint64 y = scrollY();
  if (shown.top() < 0)
    setScrollY(std::max<qint64>(0, y + shown.top() - (m_unit - 1)));  // rounds down to a scroll step
  else if (shown.bottom() >= viewport()->height())
    setScrollY(y + shown.bottom() + 1 - viewport()->height());  // rounds up to one
  else
    return;
  updateCurrentFromScroll();
}

QRect PageView::viewportRect(int page, const QRectF& rect) const {
  if (page < 0 || page >= pageCount()) return {};
  const double ppp = pixelsPerPoint();
  return QRectF(QPointF(pageOrigin(page)) + rect.topLeft() * ppp, rect.size() * ppp).toAlignedRect();
}

void PageView::clearMatch() {
  m_matchPage = -1;
  viewport()->update();
}

void PageView::setPageMarks(PageMarks marks) {
  m_marks = std::move(marks);
  viewport()->update();
}

void PageView::setSelectionMarks(PageMarks marks) {
  m_selection = std::move(marks);
  viewport()->update();
}

bool PageView::cachesPages() const {
  const QSize pixels = pagePixels() * devicePixelRatioF();
  return qint64(pixels.width()) * pixels.height() * 4 <= kMaxCachedPageBytes;
}

QPoint PageView::pageOrigin(int page) const {
  const QSize pixels = pagePixels();
  int x = kMargin - horizontalScrollBar()->value();
  // A page (or row of pages) narrower than the window sits in the middle.
  if (rowWidth() + 2 * kMargin < viewport()->width()) x = (viewport()->width() - rowWidth()) / 2;
  x += (page % m_pagesPerRow) * (pixels.width() + kGap);
  const qint64 y = kMargin + rowOf(page) * pageStride() - scrollY();
  return QPoint(x, static_cast<int>(y));
}

void PageView::paintWaiting(QPainter& painter, const QRect& frame) {
  painter.fillRect(frame, Qt::white);
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(QColor(0x40, 0x40, 0x40));
  const QString text = QStringLiteral("%1 %2%").arg(m_waitingText).arg(m_document->orderCompletionPercent());
  painter.drawText(frame, Qt::AlignCenter, text.trimmed());
}

void PageView::paintEvent(QPaintEvent* event) {
  m_lastPainted.clear();
  m_lastWaiting.clear();
  paintPages(event);
  // Asked after painting: pages painted from bytes a writer took away are
  // covered before they ever reach the screen.
  if (m_document && !m_document->dataIntact()) {
    QPainter(viewport()).fillRect(viewport()->rect(), palette().color(QPalette::Window));
    m_lastPainted.clear();
    m_cache.clear();
    emit dataChanged();
    return;
  }
  if (hasFocus()) {
    // Keyboard users must see where the keys go: a ring in the desktop's
    // highlight colour, over the pages' own print colours.
    QPainter ring(viewport());
    ring.setPen(QPen(palette().color(QPalette::Highlight), 2));
    ring.setBrush(Qt::NoBrush);
    ring.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
  }
}

void PageView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void PageView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void PageView::paintPages(QPaintEvent* event) {
  if (!m_document || pageCount() == 0) return;
  QPainter painter(viewport());
  const QSize pixels = pagePixels();
  const qint64 stride = pageStride();
  const qint64 y = scrollY();
  const int first =
      static_cast<int>(std::clamp<qint64>((y - kMargin) / stride, 0, rowOf(pageCount() - 1))) * m_pagesPerRow;
  const double ppp = pixelsPerPoint();
  bool waiting = false;
  for (int page = first; page < pageCount(); ++page) {
    const QPoint origin = pageOrigin(page);
    if (origin.y() > viewport()->height()) break;
    const QRect frame(origin, pixels);
    if (!frame.intersects(event->rect())) continue;
    painter.fillRect(frame.translated(3, 3), QColor(0, 0, 0, 40));
    if (!m_document->isPageReady(page)) {
      // The records' order is still being completed: say so and look again soon.
      paintWaiting(painter, frame);
      m_lastWaiting.append(page);
      waiting = true;
      continue;
    }
    if (cachesPages()) {
      painter.drawImage(origin, m_cache.page(page));
    } else {
      painter.save();
      painter.setClipRect(frame.intersected(event->rect()));
      painter.fillRect(frame, Qt::white);
      m_document->paintPage(page, painter, QRectF(frame));
      painter.restore();
      ++m_directPaints;
    }
    m_lastPainted.append(page);
    painter.save();
    painter.translate(origin);
    painter.scale(ppp, ppp);
    if (m_selection) {
      QColor selected = palette().color(QPalette::Highlight);
      selected.setAlpha(70);
      for (const QRectF& row : m_selection(page)) painter.fillRect(row, selected);
    }
    if (m_marks) {
      for (const QRectF& mark : m_marks(page)) painter.fillRect(mark, QColor(255, 214, 0, 90));
    }
    if (page == m_matchPage) {
      painter.fillRect(m_matchRect, QColor(255, 170, 0, 110));
      painter.setPen(QPen(QColor(0xD0, 0x50, 0x00), 1.2 / std::max(0.1, ppp) * 1.5));
      painter.drawRect(m_matchRect);
    }
    painter.restore();
    if (page == m_currentPage && hasFocus() && cellRow() >= 0) {
      painter.save();
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(currentCellRect()).adjusted(1, 1, -1, -1));
      painter.restore();
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  }
  if (!m_lastPainted.isEmpty()) NoteFirstPagePainted();
  if (waiting) QTimer::singleShot(200, this, [this] { viewport()->update(); });
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const double before = m_zoom;
  relayoutAt(currentPlace());
  if (m_zoom != before) emit zoomChanged(m_zoom);
}

void PageView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int delta = event->angleDelta().y();
    if (delta != 0) emit zoomStepRequested(delta > 0 ? 1 : -1, event->position().toPoint());
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

bool PageView::pageAt(QPoint at, int* page, QPointF* point) const {
  if (!m_document || pageCount() == 0) return false;
  const qint64 y = scrollY() + at.y() - kMargin;
  if (y < 0) return false;
  const int row = static_cast<int>(std::min<qint64>(y / pageStride(), rowOf(pageCount() - 1)));
  // The page of that row whose column is under `at`; the gap between counts as the left one.
  const int column =
      std::clamp((at.x() - pageOrigin(row * m_pagesPerRow).x()) / (pagePixels().width() + kGap), 0, m_pagesPerRow - 1);
  const int index = std::min(row * m_pagesPerRow + column, pageCount() - 1);
  const QPoint origin = pageOrigin(index);
  const QSize pixels = pagePixels();
  if (!QRect(origin, pixels).contains(at)) return false;
  *page = index;
  *point = QPointF(at - origin) / pixelsPerPoint();
  return true;
}

QString PageView::cutTextAt(QPoint at) const {
  int page = -1;
  QPointF point;
  if (!pageAt(at, &page, &point)) return {};
  if (page != m_textsPage) {
    m_texts = report::PageTexts(*m_document, page);
    m_textsPage = page;
  }
  for (const report::PaintedText& text : m_texts)
    if (text.shown != text.full && text.rect.contains(point)) return text.full;
  return {};
}

bool PageView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // A value cut to fit its cell shows whole in a tool tip.
    auto* help = static_cast<QHelpEvent*>(event);
    const QString full = cutTextAt(help->pos());
    if (full.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), full, viewport());
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

bool PageView::event(QEvent* event) {
  // Home and End (with Ctrl or not) are the first and last page's keys
  // elsewhere; on the page's cells they move the cell, as in any table.
  if (event->type() == QEvent::ShortcutOverride && cellRow() >= 0) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool PageView::moveCellByKey(const QKeyEvent* event) {
  const int rows = cellRows();
  const int columns = cellColumns();
  if (rows == 0 || columns == 0) return false;  // a page of title and charts scrolls as before
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = modifiers == Qt::ControlModifier;
  if (modifiers != Qt::NoModifier && !ctrl) return false;
  const int last = pageCount() - 1;
  int page = m_currentPage;
  int row = cellRow();
  int column = cellColumn();
  bool jump = false;  // to another page's far end: that page is shown from its top
  switch (event->key()) {
    case Qt::Key_Up:
      if (ctrl) return false;
      if (row > 0) {
        --row;
      } else {
        if (page == 0) return true;
        row = report::PageTableRows(*m_document, --page) - 1;  // reading on up the page before
      }
      break;
    case Qt::Key_Down:
      if (ctrl) return false;
      if (row < rows - 1) {
        ++row;
      } else {
        if (page == last) return true;
        ++page;
        row = 0;
      }
      break;
    case Qt::Key_Left:
      if (ctrl) return false;
      column = std::max(0, column - 1);
      break;
    case Qt::Key_Right:
      if (ctrl) return false;
      column = std::min(columns - 1, column + 1);
      break;
    case Qt::Key_Home:
      // Ctrl+Home again, on the page's first cell, goes on to the report's.
      if (ctrl && row == 0 && column == 0 && page > 0) {
        page = 0;
        jump = true;
      }
      if (ctrl) row = 0;
      column = 0;
      break;
    case Qt::Key_End:
      if (ctrl && row == rows - 1 && column == columns - 1 && page < last) {
        page = last;
        jump = true;
      }
      if (ctrl) row = report::PageTableRows(*m_document, page) - 1;
      column = columns - 1;
      break;
    default: return false;
  }
  if (row < 0) {
    // A page without a table on the way: shown whole, the arrows scroll it.
    goToPage(page);
    return true;
  }
  if (page == m_currentPage && row == cellRow() && column == cellColumn()) return true;  // at an edge
  if (jump) setScrollY(rowOf(page) * pageStride());
  setCurrentCell(page, row, column);
  return true;
}

void PageView::keyPressEvent(QKeyEvent* event) {
  if (moveCellByKey(event)) {
    event->accept();
    return;
  }
  // Space pages down and Shift+Space up, as in every document viewer.
  if (event->key() == Qt::Key_Space && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
    verticalScrollBar()->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                              : QAbstractSlider::SliderPageStepAdd);
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void PageView::scrollContentsBy(int, int) {
  if (!m_programmaticScroll) updateCurrentFromScroll();
  viewport()->update();
}

void PageView::updateCurrentFromScroll() {
  const int pages = pageCount();
  if (pages == 0) return;
  const qint64 stride = pageStride();
  const int lastRow = rowOf(pages - 1);
  int row = static_cast<int>(std::clamp<qint64>((scrollY() + stride / 2) / stride, 0, lastRow));
  // At the end of the scroll range the last page counts as current even when
  // the one above it still fills most of the window.
  if (verticalScrollBar()->value() == verticalScrollBar()->maximum() && verticalScrollBar()->maximum() > 0)
    row = lastRow;
  // Within a row of two, the page chosen stays current.
  if (rowOf(m_currentPage) == row) return;
  const int page = row * m_pagesPerRow;
  if (page != m_currentPage) {
    m_currentPage = page;
    m_cellRow = 0;
    pageChanged();
  }
}

}  // namespace widget
