#pragma once
// Selecting rows on the pages with the mouse and copying them: a click
// selects a record's row, Ctrl+click adds or removes one, Shift+click and a
// drag extend from the last clicked row, Select all takes every record of
// the report. From the keyboard, Shift+Up and Shift+Down (Shift+Page Up and
// Page Down by a page) extend from the current cell's row and take the
// current cell along. Copy, Copy cell,
// Copy with captions and Select all are the tool table's key-only actions,
// also offered on a menu opened by a right-click, Shift+F10 or the Menu key.

#include <QObject>
#include <QPoint>

#include "control/report/page_locator.h"
#include "control/widget/report_loader.h"
#include "control/widget/row_selection.h"
#include "control/widget/viewer_texts.h"

class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace widget {

class PageView;
class ViewerToolBar;

class RowSelectionController : public QObject {
  Q_OBJECT
 public:
  // Watches `view`'s pages and takes over the copy actions of `bar`.
  RowSelectionController(PageView* view, ViewerToolBar* bar, QObject* parent = nullptr);

  // A new report (or none) clears the selection.
  void setDocument(SharedDocument document, MessageLanguage language);
  const RowSelection& selection() const { return m_selection; }
  // The cell Copy cell copies: the last one clicked or right-clicked; none
  // after a right-click off the records' cells or a selection by keys.
  report::RecordCell currentCell() const { return m_cell; }

  void selectAll();
  // The selected rows to the clipboard; false when nothing was copied
  // (with nothing selected the status line says so).
  bool copySelection(bool captions);
  bool copyCell();
  // The right-click menu at `global`, for the row at `at` (viewport); it
  // deletes itself when closed.
  QMenu* showMenu(QPoint at, QPoint global);
  // The same menu from the keyboard: below the row last reached when it
  // shows, else at the view's top left corner.
  QMenu* showMenuAtSelection();

 signals:
  void selectionChanged();
  // What the status line should say after a copy.
  void statusMessage(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  report::RecordCell cellAt(QPoint at) const;
  void press(QMouseEvent* event);
  void drag(QMouseEvent* event);
  bool key(QKeyEvent* event);
  // Moves the selection's end `rows` records on (back when negative).
  void extendBy(qint64 rows);
  qint64 firstShownRecord() const;
  qint64 currentCellRecord() const;  // -1 when the current cell is on no record
  QMenu* popupMenu(QPoint global);
  QList<QRectF> selectedRowsOn(int page) const;
  void changed();

  PageView* m_view;
  QWidget* m_viewport;  // the view's, kept: events come while the view is destroyed
  ViewerToolBar* m_bar;
  SharedDocument m_document;
  MessageLanguage m_language = MessageLanguage::English;
  RowSelection m_selection;
  report::RecordCell m_cell;
  bool m_dragging = false;
  bool m_dragKeeps = false;  // Ctrl was held when the drag began
};

}  // namespace widget
