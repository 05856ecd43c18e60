#include "control/widget/row_selection_controller.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QLocale>

#include "control/widget/clipboard_copy.h"
#include "control/widget/drag_pan.h"
#include "control/widget/page_view.h"
#include "control/widget/viewer_tool_bar.h"

namespace widget {

RowSelectionController::RowSelectionController(PageView* view, ViewerToolBar* bar, QObject* parent)
    : QObject(parent), m_view(view), m_viewport(view->viewport()), m_bar(bar) {
  m_viewport->installEventFilter(this);
  // Keys and keyboard menu requests go to the view, which has the focus.
  m_view->installEventFilter(this);
  m_view->setSelectionMarks([this](int page) { return selectedRowsOn(page); });
  // A left press on a record's row selects; elsewhere it may pan the page.
  m_view->pan()->setLeftPressFree([this](QPoint at) { return cellAt(at).position < 0; });
  connect(bar->action(ToolAction::SelectAll), &QAction::triggered, this, &RowSelectionController::selectAll);
  connect(bar->action(ToolAction::Copy), &QAction::triggered, this, [this] { copySelection(false); });
  connect(bar->action(ToolAction::CopyWithCaptions), &QAction::triggered, this, [this] { copySelection(true); });
  connect(bar->action(ToolAction::CopyCell), &QAction::triggered, this, &RowSelectionController::copyCell);
}

void RowSelectionController::setDocument(SharedDocument document, MessageLanguage language) {
  m_document = std::move(document);
  m_language = language;
  m_selection.clear();
  m_cell = {};
  m_dragging = false;
  changed();
}

void RowSelectionController::selectAll() {
  if (!m_document) return;
  m_selection.selectAll(m_document->recordCount());
  changed();
}

bool RowSelectionController::copySelection(bool captions) {
  if (!m_document) return false;
  if (m_selection.isEmpty()) {
    emit statusMessage(ViewerText(TextId::NothingToCopy, m_language));
    return false;
  }
  // The window may hold a dialog while the copy runs; the selection may
  // change meanwhile, the copy takes it as it was.
  const std::vector<RecordRange> ranges = m_selection.ranges();
  const MessageLanguage language = m_language;
  const qint64 rows = CopyRecordsToClipboard(m_view, m_document, ranges, captions, language);
  if (rows < 0) return false;
  emit statusMessage(ViewerText(TextId::CopiedRows, language).arg(QLocale(QLocale::English).toString(rows)));
  return true;
}

bool RowSelectionController::copyCell() {
  if (!m_document || !CopyCellToClipboard(*m_document, m_cell.position, m_cell.column)) return false;
  // Else the status line would still tell of an earlier copy.
  emit statusMessage(ViewerText(TextId::CellCopied, m_language));
  return true;
}

report::RecordCell RowSelectionController::cellAt(QPoint at) const {
  int page = -1;
  QPointF point;
  if (!m_document || !m_view->pageAt(at, &page, &point)) return {};
  return report::RecordCellAt(*m_document, page, point);
}

QList<QRectF> RowSelectionController::selectedRowsOn(int page) const {
  QList<QRectF> rows;
  if (!m_document || m_selection.isEmpty()) return rows;
  const report::PositionRange onPage = report::RecordsOnPage(*m_document, page);
  if (m_selection.within(onPage.first, onPage.end).empty()) return rows;
  const report::PageLayout& layout = m_document->layout();
  for (qint64 line = layout.pageFirstLine(page); line < layout.pageEndLine(page); ++line) {
    const report::FlowLine flow = layout.lineAt(line);
    if (flow.kind == report::LineKind::Record && m_selection.contains(flow.position))
      rows.append(report::RecordRect(*m_document, {page, line}));
  }
  return rows;
}

void RowSelectionController::press(QMouseEvent* event) {
  const report::RecordCell cell = cellAt(event->position().toPoint());
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (cell.position < 0) {
    // A click beside the rows clears the selection, as in any table.
    if (!ctrl && !shift && !m_selection.isEmpty()) {
      m_selection.clear();
      m_cell = {};
      changed();
    }
    return;
  }
  m_cell = cell;
  // The clicked cell is where the keys go on from.
  const report::RecordPlace place = report::LocateRecord(*m_document, cell.position);
  m_view->setCurrentCell(place.page, report::PageRowOf(*m_document, place), std::max(0, cell.column), false);
  if (shift)
    m_selection.extendTo(cell.position, ctrl);
  else
    m_selection.click(cell.position, ctrl);
  m_dragging = true;
  m_dragKeeps = ctrl;
  changed();
}

void RowSelectionController::drag(QMouseEvent* event) {
  QPoint at = event->position().toPoint();
  // Dragging past the window's edge scrolls on.
  QScrollBar* bar = m_view->verticalScrollBar();
  if (at.y() < 0) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (at.y() >= m_view->viewport()->height()) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  at.setY(std::clamp(at.y(), 0, m_view->viewport()->height() - 1));
  const report::RecordCell cell = cellAt(at);
  if (cell.position < 0 || m_selection.anchor() < 0) return;
  m_selection.extendTo(cell.position, m_dragKeeps);
  changed();
}

bool RowSelectionController::key(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
      (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    showMenuAtSelection();
    return true;
  }
  // A copy key reaches the view only while its action is off, with nothing
  // selected: say so rather than nothing.
  const QKeySequence pressed(event->keyCombination());
  for (ToolAction copy : {ToolAction::Copy, ToolAction::CopyWithCaptions}) {
    if (m_bar->action(copy)->shortcuts().contains(pressed)) {
      copySelection(copy == ToolAction::CopyWithCaptions);
      return true;
    }
  }
  if (modifiers != Qt::ShiftModifier) return false;
  const report::PositionRange page = report::RecordsOnPage(*m_document, report::LocateRecord(*m_document, m_selection.current()).page);
  const qint64 pageRows = std::max<qint64>(1, page.end - page.first);
  switch (event->key()) {
    case Qt::Key_Down: extendBy(1); return true;
    case Qt::Key_Up: extendBy(-1); return true;
    case Qt::Key_PageDown: extendBy(pageRows); return true;
    case Qt::Key_PageUp: extendBy(-pageRows); return true;
    default: return false;
  }
}

void RowSelectionController::extendBy(qint64 rows) {
  const qint64 count = m_document->recordCount();
  if (count <= 0) return;
  qint64 end = m_selection.current();
  const qint64 cell = currentCellRecord();
  if (end < 0 || (cell >= 0 && cell != end)) {
    // Nothing reached yet, or the arrows moved the cell since: the first
    // key selects the current cell's row.
    end = cell >= 0 ? cell : firstShownRecord();
    m_selection.click(end, false);
  } else {
    end = std::clamp(end + rows, qint64(0), count - 1);
    m_selection.extendTo(end, false);
  }
  // Keys choose rows, not a cell: Copy cell has nothing to copy.
  m_cell = {};
  // The current cell follows the row reached, in its column, and the view with it.
  const report::RecordPlace place = report::LocateRecord(*m_document, end);
  m_view->setCurrentCell(place.page, report::PageRowOf(*m_document, place), std::max(0, m_view->cellColumn()));
  changed();
}

qint64 RowSelectionController::currentCellRecord() const {
  return report::RecordOfPageRow(*m_document, m_view->currentPage(), m_view->cellRow());
}

qint64 RowSelectionController::firstShownRecord() const {
  // The current cell may be on a group's line, or the shown page may hold
  // only a title or a chart: the next rows then.
  const int page = std::max(0, m_view->currentPage());
  for (int row = std::max(0, m_view->cellRow()); row < report::PageTableRows(*m_document, page); ++row) {
    const qint64 record = report::RecordOfPageRow(*m_document, page, row);
    if (record >= 0) return record;
  }
  for (int later = page + 1; later < m_document->pageCount(); ++later) {
    const report::PositionRange records = report::RecordsOnPage(*m_document, later);
    if (records.first < records.end) return records.first;
  }
  return report::RecordsOnPage(*m_document, page).first;
}

QMenu* RowSelectionController::showMenu(QPoint at, QPoint global) {
  const report::RecordCell cell = cellAt(at);
  // Copy cell copies what was right-clicked; on a title, a group's line or
  // a chart there is no cell to copy.
  m_cell = cell;
  // A right-click on an unselected row selects it, as file managers do.
  if (cell.position >= 0 && !m_selection.contains(cell.position)) m_selection.click(cell.position, false);
  changed();
  return popupMenu(global);
}

QMenu* RowSelectionController::showMenuAtSelection() {
  QPoint at(0, 0);
  const qint64 end = m_selection.current();
  if (m_document && end >= 0 && m_selection.contains(end)) {
    const report::RecordPlace place = report::LocateRecord(*m_document, end);
    const QRect row = m_view->viewportRect(place.page, report::RecordRect(*m_document, place));
    const QRect shown = m_viewport->rect();
    if (row.intersects(shown))
      at = QPoint(std::clamp(row.left(), 0, shown.right()), std::clamp(row.bottom(), 0, shown.bottom()));
  }
  return popupMenu(m_viewport->mapToGlobal(at));
}

QMenu* RowSelectionController::popupMenu(QPoint global) {
  auto* menu = new QMenu(m_view);
  menu->setObjectName(QStringLiteral("pageMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(m_bar->action(ToolAction::Copy));
  menu->addAction(m_bar->action(ToolAction::CopyCell));
  menu->addAction(m_bar->action(ToolAction::CopyWithCaptions));
  menu->addSeparator();
  menu->addAction(m_bar->action(ToolAction::SelectAll));
  menu->popup(global);
  return menu;
}

void RowSelectionController::changed() {
  const bool report = m_document != nullptr;
  m_bar->action(ToolAction::Copy)->setEnabled(report && !m_selection.isEmpty());
  m_bar->action(ToolAction::CopyWithCaptions)->setEnabled(report && !m_selection.isEmpty());
  m_bar->action(ToolAction::CopyCell)->setEnabled(report && m_cell.position >= 0 && m_cell.column >= 0);
  m_bar->action(ToolAction::SelectAll)->setEnabled(report && m_document->recordCount() > 0);
  m_view->viewport()->update();
  emit selectionChanged();
}

bool RowSelectionController::eventFilter(QObject* watched, QEvent* event) {
  if (!m_document) return QObject::eventFilter(watched, event);
  if (watched == m_view) {
    if (event->type() == QEvent::KeyPress && key(static_cast<QKeyEvent*>(event))) return true;
    // The platform's own menu request from the keyboard (the Menu key under
    // X11, Shift+F10 under Windows) comes here; a menu already opened by
    // the key has the input by then and takes such a request itself.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
      showMenuAtSelection();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
  if (watched != m_viewport) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        m_view->setFocus(Qt::MouseFocusReason);
        press(mouse);
        // Only a press on a row is ours; elsewhere the page view keeps it.
        return m_dragging;
      }
      break;
    }
    case QEvent::MouseMove:
      if (m_dragging && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
        drag(static_cast<QMouseEvent*>(event));
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (m_dragging && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_dragging = false;
        return true;
      }
      break;
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      showMenu(menu->pos(), menu->globalPos());
      return true;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace widget
