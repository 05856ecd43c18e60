#include "control/widget/row_selection_controller.h"

#include <QAction>
#include <QContextMenuEvent>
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
  if (!m_document || m_selection.isEmpty()) return false;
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
  if (!m_document) return false;
  return CopyCellToClipboard(*m_document, m_cell.position, m_cell.column);
}

RecordCell RowSelectionController::cellAt(QPoint at) const {
  int page = -1;
  QPointF point;
  if (!m_document || !m_view->pageAt(at, &page, &point)) return {};
  return RecordCellAt(*m_document, page, point);
}

QList<QRectF> RowSelectionController::selectedRowsOn(int page) const {
  QList<QRectF> rows;
  if (!m_document || m_selection.isEmpty()) return rows;
  const PositionRange onPage = RecordsOnPage(*m_document, page);
  if (m_selection.within(onPage.first, onPage.end).empty()) return rows;
  const report::PageLayout& layout = m_document->layout();
  for (qint64 line = layout.pageFirstLine(page); line < layout.pageEndLine(page); ++line) {
    const report::FlowLine flow = layout.lineAt(line);
    if (flow.kind == report::LineKind::Record && m_selection.contains(flow.position))
      rows.append(RecordRect(*m_document, {page, line}));
  }
  return rows;
}

void RowSelectionController::press(QMouseEvent* event) {
  const RecordCell cell = cellAt(event->position().toPoint());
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
  if (shift) m_selection.extendTo(cell.position, ctrl);
  else m_selection.click(cell.position, ctrl);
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
  const RecordCell cell = cellAt(at);
  if (cell.position < 0 || m_selection.anchor() < 0) return;
  m_selection.extendTo(cell.position, m_dragKeeps);
  changed();
}

QMenu* RowSelectionController::showMenu(QPoint at, QPoint global) {
  const RecordCell cell = cellAt(at);
  if (cell.position >= 0) {
    m_cell = cell;
    // A right-click on an unselected row selects it, as file managers do.
    if (!m_selection.contains(cell.position)) {
      m_selection.click(cell.position, false);
      changed();
    }
  }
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
  if (watched != m_viewport || !m_document) return QObject::eventFilter(watched, event);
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
