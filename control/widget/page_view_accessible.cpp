/*
 * Presents a PageView to Qt accessibility as a table of the page it shows. A factory gives each
 * widget::PageView a PageTableAccessible, which caches the column captions and the rows of the
 * current page and reads them again whenever the document, the page or the page's readiness
 * changes; nearly every query starts with that check. Cells and column headers are
 * PageCellAccessible objects made on first request, registered with QAccessible and deleted
 * together whenever the cache is rebuilt. Cells read text only from the table's cache. The free
 * functions at the end send model-reset and focus events for the view.
 */
#include "control/widget/page_view_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "control/report/page_rows.h"
#include "control/widget/accessible_announce.h"
#include "control/report/page_locator.h"
#include "control/widget/page_view.h"
#include "control/widget/viewer_texts.h"

namespace widget {
namespace {

class PageTableAccessible;

// One cell, or (row -1) one column header. Made when asked for and kept
// until the page shown changes.
class PageCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // The cell holds no ownership of the table; the table deletes every cell it registered when it
  // rebuilds its cache or is destroyed.
  PageCellAccessible(PageTableAccessible* table, int row, int column) : m_table(table), m_row(row), m_column(column) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  // Row -1 is the header line, so those cells report the ColumnHeader role.
  QAccessible::Role role() const override { return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return m_column; }
  int rowIndex() const override { return m_row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  PageTableAccessible* m_table;
  int m_row;
  int m_column;
};

class PageTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit PageTableAccessible(PageView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~PageTableAccessible() override { forgetCells(); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    const PageView* page = view();
    const report::ReportDocument* document = page ? page->document() : nullptr;
    const MessageLanguage language =
        document && document->isKorean() ? MessageLanguage::Korean : MessageLanguage::English;
    switch (t) {
      case QAccessible::Name: {
        const QString name = ViewerText(TextId::PageViewName, language);
        if (!document) return name;
        return QStringLiteral("%1: %2").arg(name, document->reportTemplate().title);
      }
      case QAccessible::Description:
        if (!document || page->pageCount() == 0) return {};
        return ViewerText(TextId::PageOfPages, language).arg(page->currentPage() + 1).arg(page->pageCount());
      default: return QAccessibleWidget::text(t);
    }
  }

  // Column headers first, then the cells row by row, as Qt's own tables do.
  int childCount() const override {
    refresh();
    // One extra row for the headers: 3 rows and 4 columns give (3 + 1) * 4 = 16 children.
    return (static_cast<int>(m_rows.size()) + 1) * columnCount();
  }
  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    // Checking columns for zero first also keeps the division and modulo below from dividing by
    // zero.
    if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
    // Index 2 with 4 columns is 2 / 4 - 1 = row -1 (a header), column 2; index 5 is row 0, column
    // 1.
    return cell(index / columns - 1, index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Children of another table are rejected, so the index is never computed from foreign row and
    // column numbers.
    if (!child || child->parent() != this) return -1;
    const QAccessibleTableCellInterface* cellInterface = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!cellInterface) return -1;
    // Inverse of child(): row 0, column 1 with 4 columns gives (0 + 1) * 4 + 1 = 5.
    return (cellInterface->rowIndex() + 1) * columnCount() + cellInterface->columnIndex();
  }
  // The cell (or column header) under a point of the screen.
  QAccessibleInterface* childAt(int x, int y) const override {
    const PageView* page = view();
    if (!page || !page->document()) return nullptr;
    refresh();
    int shown = -1;
    QPointF point;
    int row = -1, column = -1;
    // The point must fall on the page whose rows are cached, and the cell found there must exist
    // in that cache; otherwise no child is reported.
    if (!page->pageAt(page->viewport()->mapFromGlobal(QPoint(x, y)), &shown, &point) || shown != m_page ||
        !report::PageCellAt(*page->document(), shown, point, &row, &column) || !hasCell(row, column))
      return nullptr;
    return cell(row, column);
  }
  // The current cell while the view has the keys: the table's active descendant.
  QAccessibleInterface* focusChild() const override {
    const PageView* page = view();
    if (!page || !page->hasFocus()) return nullptr;
    return currentCell();
  }
  QAccessibleInterface* currentCell() const {
    const PageView* page = view();
    refresh();
    // hasCell accepts row -1 for headers, so the extra check keeps a header from ever being the
    // current cell.
    if (!page || !hasCell(page->cellRow(), page->cellColumn()) || page->cellRow() < 0) return nullptr;
    return cell(page->cellRow(), page->cellColumn());
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    refresh();
    // Unlike cell(), this rejects row -1: headers are reached only through child indexes or
    // columnHeaderCells.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= columnCount()) return nullptr;
    return cell(row, column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  // Does not refresh; answers from the captions as last read.
  QString columnDescription(int column) const override { return m_captions.value(column); }
  // What a row that is not a record is: said with its text, which alone
  // reads like any other value.
  QString rowDescription(int row) const override {
    refresh();
    // Empty for record rows; other rows get their kind's text in the document's language.
    return rowKind(row);
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    refresh();
    return static_cast<int>(m_captions.size());
  }
  int rowCount() const override {
    refresh();
    return static_cast<int>(m_rows.size());
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {
    // Clearing the page makes the next refresh rebuild whenever a document is shown, since its
    // current page is never -1.
    m_page = -1;
    refresh();
  }

  // For the cells: the rows as last read. A cell never reads them again,
  // since that would delete the cells, itself among them.
  QString cellText(int row, int column) const {
    if (row < 0) return m_captions.value(column);
    if (row >= m_rows.size()) return {};
    return m_rows[row].cells.value(column);
  }
  bool hasCell(int row, int column) const {
    // Row -1 is valid as the header line; columns are bounded by the captions kept, which refresh
    // caps at 4095.
    return row >= -1 && row < m_rows.size() && column >= 0 && column < m_captions.size();
  }
  // Row -1 is the column captions.
  QRect cellRect(int row, int column) const {
    const PageView* page = view();
    if (!page || !m_document || !hasCell(row, column)) return {};
    // The page-space rectangle is mapped into the viewport, then to global coordinates, which is
    // what Qt expects from rect().
    const QRect shown = page->viewportRect(m_page, report::PageCellRect(*m_document, m_page, row, column));
    return QRect(page->viewport()->mapToGlobal(shown.topLeft()), shown.size());
  }
  bool isCurrent(int row, int column) const {
    const PageView* page = view();
    // A cell counts as current only if the view still shows the page this cache was read from.
    return page && row >= 0 && page->currentPage() == m_page && page->cellRow() == row && page->cellColumn() == column;
  }
  bool viewHasFocus() const { return view() && view()->hasFocus(); }
  // For the cells, from the rows as last read.
  QString rowKind(int row) const {
    if (row < 0 || row >= m_rows.size()) return {};
    const MessageLanguage language =
        m_document && m_document->isKorean() ? MessageLanguage::Korean : MessageLanguage::English;
    switch (m_rows[row].kind) {
      case report::PageRow::Kind::GroupHeader: return ViewerText(TextId::GroupHeaderRow, language);
      case report::PageRow::Kind::GroupFooter: return ViewerText(TextId::GroupFooterRow, language);
      case report::PageRow::Kind::Totals: return ViewerText(TextId::TotalsRow, language);
      case report::PageRow::Kind::Record: return {};
    }
    return {};
  }
  QAccessibleInterface* cell(int row, int column) const {
    // Row -1 column 3 gives key 3; row 0 column 3 gives 4099. Keys stay unique only while column <
    // 4096, hence the caption cap.
    const int key = (row + 1) * 4096 + column;
    auto it = m_cells.constFind(key);
    if (it != m_cells.constEnd()) return QAccessible::accessibleInterface(*it);
    auto* made = new PageCellAccessible(const_cast<PageTableAccessible*>(this), row, column);
    // Qt takes the interface and returns an id; the id is kept so forgetCells can delete it later.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
  }

 private:
  PageView* view() const { return static_cast<PageView*>(widget()); }

  // Reads the rows again when the page shown (or the report) changed.
  void refresh() const {
    const PageView* page = view();
    const report::ReportDocument* document = page ? page->document() : nullptr;
    const int current = document ? page->currentPage() : -1;
    // A page read while its records' order was still being completed had
    // no rows yet: read it again once it is ready.
    const bool nowReady = document && document->isPageReady(current);
    // Skips the reread only when nothing changed and the page was either already read ready or is
    // still not ready. A page read unready and now ready is read again.
    if (document == m_document && current == m_page && (m_pageReady || !nowReady)) return;
    // Cells point at rows by index, so they go before the rows are replaced.
    forgetCells();
    m_document = document;
    m_page = current;
    m_pageReady = nowReady;
    m_captions = document ? document->columnCaptions() : QStringList();
    // At most 4095 columns are told apart in a cell's key; no report has as many.
    if (m_captions.size() > 4095) m_captions = m_captions.mid(0, 4095);
    m_rows = document ? report::PageRows(*document, current) : QList<report::PageRow>();
  }
  void forgetCells() const {
    for (QAccessible::Id id : std::as_const(m_cells)) QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
  }

  // The document the cache was read from; compared by pointer.
  mutable const report::ReportDocument* m_document = nullptr;
  mutable int m_page = -1;
  // Whether the page was ready when read; a false value lets refresh try again once it is.
  mutable bool m_pageReady = false;
  mutable QStringList m_captions;
  mutable QList<report::PageRow> m_rows;
  // Cell keys (see cell()) to the ids of the registered interfaces.
  mutable QHash<int, QAccessible::Id> m_cells;
};

// A cell outside the current cache, e.g. a column dropped after a rebuild, reports itself invalid.
bool PageCellAccessible::isValid() const { return m_table->isValid() && m_table->hasCell(m_row, m_column); }
QWindow* PageCellAccessible::window() const { return m_table->window(); }
QAccessibleInterface* PageCellAccessible::parent() const { return m_table; }
QAccessibleInterface* PageCellAccessible::table() const { return m_table; }
QRect PageCellAccessible::rect() const { return m_table->cellRect(m_row, m_column); }

QAccessible::State PageCellAccessible::state() const {
  QAccessible::State state;
  state.readOnly = true;
  if (m_row >= 0) {
    state.focusable = true;
    // Only body cells are focusable, and only the current cell while the view has the keys is
    // focused.
    state.focused = m_table->isCurrent(m_row, m_column) && m_table->viewHasFocus();
  }
  return state;
}

QString PageCellAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return m_table->cellText(m_row, m_column);
  if (t == QAccessible::Description) return m_table->rowKind(m_row);
  return {};
}

QList<QAccessibleInterface*> PageCellAccessible::columnHeaderCells() const {
  if (m_row < 0) return {};
  // The header of the same column, made or fetched through the table's cache.
  return {m_table->cell(-1, m_column)};
}

QAccessibleInterface* PageViewFactory(const QString& className, QObject* object) {
  // Matches only the PageView class by its qualified name, and only for widgets, as
  // QAccessibleWidget requires.
  if (className == QLatin1String("widget::PageView") && object && object->isWidgetType())
    return new PageTableAccessible(static_cast<PageView*>(object));
  return nullptr;
}

PageTableAccessible* TableOf(PageView* view) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  // The interface may come from elsewhere; the role check and dynamic_cast admit only a
  // PageTableAccessible.
  return table && table->role() == QAccessible::Table ? dynamic_cast<PageTableAccessible*>(table) : nullptr;
}

}  // namespace

void AnnouncePageShown(PageView* view) {
  if (!AnnouncementsWanted()) return;
  // A new page (or report) is a new table for whoever is reading.
  QAccessibleTableModelChangeEvent reset(view, QAccessibleTableModelChangeEvent::ModelReset);
  Announce(&reset);
  QAccessibleEvent shown(view, QAccessible::VisibleDataChanged);
  Announce(&shown);
}

void AnnounceCurrentCell(PageView* view, bool always) {
  // Without `always`, nothing is said while the keys are elsewhere.
  if (!AnnouncementsWanted() || (!always && !view->hasFocus())) return;
  PageTableAccessible* table = TableOf(view);
  QAccessibleInterface* cell = table ? table->currentCell() : nullptr;
  if (!cell) return;
  // As Qt's item views do: the table with the cell's index, which a bridge
  // turns into a focus event on the cell.
  QAccessibleEvent focus(view, QAccessible::Focus);
  // The event names the cell by its child index in the table, as computed by indexOfChild.
  focus.setChild(table->indexOfChild(cell));
  Announce(&focus);
}

void InstallPageViewAccessibility() {
  // A function-local static runs its initializer once, so the factory is installed a single time
  // however often this is called.
  static const bool installed = [] {
    QAccessible::installFactory(PageViewFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace widget
