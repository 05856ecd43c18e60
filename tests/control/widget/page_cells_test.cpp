// Reading the page cell by cell from the keyboard, as a screen reader user
// does: the current cell that the arrows, Home and End move, its place on
// the screen, the events that tell of it, and rows that say what they are.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "control/widget/accessible_announce.h"
#include "control/report/page_locator.h"
#include "control/widget/row_selection_controller.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

namespace {

// What assistive technology was told, as it was told: a focus event's cell
// is read when it comes, since the cells are made anew for every page.
struct Told {
  QAccessible::Event type;
  QObject* object;
  int row = -2;  // for a focus on a cell of the page view
  int column = -2;
  QString name;
};

std::vector<Told>& Log() {
  static std::vector<Told> log;
  return log;
}

void Record(QAccessibleEvent* event) {
  Told told{event->type(), event->object(), -2, -2, {}};
  if (event->type() == QAccessible::Focus && qobject_cast<widget::PageView*>(event->object()) && event->child() >= 0) {
    QAccessibleInterface* cell = event->accessibleInterface();
    if (cell && cell->tableCellInterface()) {
      told.row = cell->tableCellInterface()->rowIndex();
      told.column = cell->tableCellInterface()->columnIndex();
      told.name = cell->text(QAccessible::Name);
    }
  }
  Log().push_back(told);
}

class PageCells : public ViewerFixture {
 protected:
  void SetUp() override {
    Log().clear();
    widget::SetAnnouncementListener(Record);
  }
  void TearDown() override {
    viewer.reset();
    widget::SetAnnouncementListener({});
  }

  widget::PageView* View() { return viewer->pageView(); }
  QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(View()); }
  void FocusView() {
    viewer->activateWindow();
    View()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return View()->hasFocus(); }, 2000));
  }
  // The events on the page view told since `from`.
  std::vector<Told> ToldSince(std::size_t from) {
    std::vector<Told> told;
    for (std::size_t i = from; i < Log().size(); ++i)
      if (Log()[i].object == View()) told.push_back(Log()[i]);
    return told;
  }
  // The current cell as the screen reader finds it: the table's focus child.
  QAccessibleTableCellInterface* Active() {
    QAccessibleInterface* cell = Table()->focusChild();
    return cell ? cell->tableCellInterface() : nullptr;
  }
  // The current cell's rectangle on the screen, from the widget's own drawing.
  QRect DrawnCell() {
    const QRect cell = View()->currentCellRect();
    return QRect(View()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
};

struct Step {
  const char* label;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // Where the cell should be after it: page (0-based; -1 the last), row (-1
  // the last of that page) and column.
  int page, row, column;
  bool moves = true;
};

}  // namespace

// From the second page's first cell, each key in turn; the page shown is
// the cell's page throughout.
TEST_F(PageCells, ArrowsHomeAndEndMoveTheActiveCellAndItsRectangle) {
  Open({.records = 1000, .grouped = true});
  View()->goToPage(1);
  FocusView();
  const int last = viewer->pageCount() - 1;
  const int columns = Table()->tableInterface()->columnCount();
  ASSERT_EQ(columns, 4);
  const std::vector<Step> steps = {
      {"Right", Qt::Key_Right, Qt::NoModifier, 1, 0, 1},
      {"Down", Qt::Key_Down, Qt::NoModifier, 1, 1, 1},
      {"Down again", Qt::Key_Down, Qt::NoModifier, 1, 2, 1},
      {"End", Qt::Key_End, Qt::NoModifier, 1, 2, 3},
      {"Right at the last column", Qt::Key_Right, Qt::NoModifier, 1, 2, 3, false},
      {"Left", Qt::Key_Left, Qt::NoModifier, 1, 2, 2},
      {"Home", Qt::Key_Home, Qt::NoModifier, 1, 2, 0},
      {"Left at the first column", Qt::Key_Left, Qt::NoModifier, 1, 2, 0, false},
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1, -1, 3},
      {"Down past the page's last row", Qt::Key_Down, Qt::NoModifier, 2, 0, 3},
      {"Up past the page's first row", Qt::Key_Up, Qt::NoModifier, 1, -1, 3},
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1, 0, 0},
      {"Up onto the first page", Qt::Key_Up, Qt::NoModifier, 0, -1, 0},
      {"Ctrl+Home on the first page", Qt::Key_Home, Qt::ControlModifier, 0, 0, 0},
      {"Up at the report's first cell", Qt::Key_Up, Qt::NoModifier, 0, 0, 0, false},
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 0, -1, 3},
      {"Ctrl+End again: the last page", Qt::Key_End, Qt::ControlModifier, -1, -1, 3},
      {"Down at the report's last cell", Qt::Key_Down, Qt::NoModifier, -1, -1, 3, false},
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, -1, 0, 0},
      {"Ctrl+Home again: the first page", Qt::Key_Home, Qt::ControlModifier, 0, 0, 0},
  };
  const QRect screen(View()->viewport()->mapToGlobal(QPoint(0, 0)), View()->viewport()->size());
  QAccessibleTableCellInterface* active = Active();
  ASSERT_TRUE(active) << "the first cell is active from the start";
  EXPECT_EQ(active->rowIndex(), 0);
  EXPECT_EQ(active->columnIndex(), 0);
  QRect before = Table()->focusChild()->rect();
  int beforePage = 1, beforeRow = 0, beforeColumn = 0;
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    const std::size_t from = Log().size();
    const int scrolled = View()->verticalScrollBar()->value();
    QTest::keyClick(View(), step.key, step.modifiers);
    const int page = step.page < 0 ? last : step.page;
    ASSERT_EQ(viewer->currentPage(), page + 1);
    const int rows = Table()->tableInterface()->rowCount();
    const int row = step.row < 0 ? rows - 1 : step.row;
    active = Active();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->rowIndex(), row);
    EXPECT_EQ(active->columnIndex(), step.column);
    QAccessibleInterface* cell = Table()->focusChild();
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(cell->text(QAccessible::Name),
              Table()->tableInterface()->cellAt(row, step.column)->text(QAccessible::Name));
    // Its own rectangle, where it is drawn, in sight, and the cell found there.
    const QRect rect = cell->rect();
    EXPECT_EQ(rect, DrawnCell());
    EXPECT_TRUE(screen.contains(rect)) << "scrolled into sight";
    EXPECT_LT(rect.width(), Table()->rect().width() / 2);
    EXPECT_EQ(Table()->childAt(rect.center().x(), rect.center().y()), cell);
    EXPECT_EQ(page != beforePage || row != beforeRow || step.column != beforeColumn, step.moves);
    if (page == beforePage && scrolled == View()->verticalScrollBar()->value()) {
      // The cell moves on the screen as in the table.
      EXPECT_EQ(sign(rect.top() - before.top()), sign(row - beforeRow));
      EXPECT_EQ(sign(rect.left() - before.left()), sign(step.column - beforeColumn));
    }
    before = rect;
    beforePage = page;
    beforeRow = row;
    beforeColumn = step.column;
    // A move is told as a focus on the new cell; no move, nothing.
    const std::vector<Told> told = ToldSince(from);
    const auto focus =
        std::find_if(told.rbegin(), told.rend(), [](const Told& t) { return t.type == QAccessible::Focus; });
    if (!step.moves) {
      EXPECT_EQ(focus, told.rend()) << "nothing moved";
      continue;
    }
    ASSERT_NE(focus, told.rend());
    EXPECT_EQ(focus->row, row);
    EXPECT_EQ(focus->column, step.column);
  }
}

// The ring is drawn around the current cell while the view has the keys.
TEST_F(PageCells, TheCurrentCellHasAFocusRing) {
  Open({.records = 200});
  FocusView();
  const QColor highlight = View()->palette().color(QPalette::Highlight);
  const auto ringAt = [&](const QRect& cell) {
    const QImage image = View()->viewport()->grab().toImage();
    return QColor(image.pixel(cell.center().x(), cell.top() + 1)) == highlight;
  };
  const QRect first = View()->currentCellRect();
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(ringAt(first));
  QTest::keyClick(View(), Qt::Key_Down);
  const QRect second = View()->currentCellRect();
  EXPECT_EQ(second.left(), first.left());
  EXPECT_GT(second.top(), first.top());
  EXPECT_TRUE(ringAt(second));
  EXPECT_FALSE(ringAt(first)) << "the ring went along";
  viewer->toolBar()->findBox()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !View()->hasFocus(); }, 2000));
  EXPECT_FALSE(ringAt(second)) << "no ring without the keys";
}

// Page Down and Page Up keep the column, keep the focus on the page, and
// say the page changed and which cell is current.
TEST_F(PageCells, PageKeysKeepTheColumnAndAnnounceTheNewPage) {
  Open({.records = 1000});
  FocusView();
  QTest::keyClick(View(), Qt::Key_Right);
  QTest::keyClick(View(), Qt::Key_Right);
  QTest::keyClick(View(), Qt::Key_Down);
  for (const auto& [key, page] :
       {std::pair{Qt::Key_PageDown, 2}, std::pair{Qt::Key_PageDown, 3}, std::pair{Qt::Key_PageUp, 2}}) {
    SCOPED_TRACE(page);
    const std::size_t from = Log().size();
    QTest::keyClick(View(), key);
    ASSERT_EQ(viewer->currentPage(), page);
    EXPECT_TRUE(View()->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), View());
    EXPECT_TRUE(Table()->text(QAccessible::Description).contains(QString::number(page)));
    QAccessibleTableCellInterface* active = Active();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->rowIndex(), 0) << "the new page's first row";
    EXPECT_EQ(active->columnIndex(), 2) << "in the same column";
    const std::vector<Told> told = ToldSince(from);
    const auto at = [&](QAccessible::Event type) {
      return std::find_if(told.begin(), told.end(), [&](const Told& t) { return t.type == type; }) - told.begin();
    };
    const auto count = static_cast<std::ptrdiff_t>(told.size());
    ASSERT_LT(at(QAccessible::TableModelChanged), count) << "the table is new";
    ASSERT_LT(at(QAccessible::VisibleDataChanged), count);
    ASSERT_LT(at(QAccessible::Focus), count);
    EXPECT_LT(at(QAccessible::TableModelChanged), at(QAccessible::Focus)) << "the focus is on a cell of the new page";
    const Told& focus = told[static_cast<std::size_t>(at(QAccessible::Focus))];
    EXPECT_EQ(focus.row, 0);
    EXPECT_EQ(focus.column, 2);
    EXPECT_EQ(focus.name, Table()->tableInterface()->cellAt(0, 2)->text(QAccessible::Name));
  }

  // A reload is a new table too, and the cell is said again.
  const std::size_t from = Log().size();
  QSignalSpy reloaded(viewer.get(), &widget::ReportViewerWidget::reloaded);
  Trigger(ToolAction::Reload);
  ASSERT_TRUE(reloaded.wait(20000));
  View()->setFocus();
  const std::vector<Told> told = ToldSince(from);
  EXPECT_TRUE(
      std::any_of(told.begin(), told.end(), [](const Told& t) { return t.type == QAccessible::TableModelChanged; }));
  EXPECT_TRUE(
      std::any_of(told.begin(), told.end(), [](const Told& t) { return t.type == QAccessible::VisibleDataChanged; }));
}

// A match found from the find box becomes the current cell, in its column,
// and is told even though the keys stay in the find box; the arrows go on
// from it.
TEST_F(PageCells, AFindMatchBecomesTheActiveCell) {
  Open({.records = 1000});
  const report::ReportDocument& document = *View()->document();
  struct Search {
    const char* text;
    qint64 record;
    int column;
    const char* cellText;
  };
  for (const Search& search : {Search{"Item-00777", 777, 0, "Item-00777"}, Search{"Needle", 850, 2, nullptr}}) {
    SCOPED_TRACE(search.text);
    QLineEdit* box = viewer->toolBar()->findBox();
    box->setFocus();
    box->setText(QString::fromLatin1(search.text));
    const std::size_t from = Log().size();
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(WaitUntilSearched(viewer.get()));
    ASSERT_EQ(viewer->findPosition(), search.record);
    const report::RecordPlace place = report::LocateRecord(document, search.record);
    ASSERT_EQ(viewer->currentPage(), place.page + 1);
    const int row = report::PageRowOf(document, place);
    EXPECT_EQ(View()->cellRow(), row);
    EXPECT_EQ(View()->cellColumn(), search.column);
    const std::vector<Told> told = ToldSince(from);
    const auto focus =
        std::find_if(told.rbegin(), told.rend(), [](const Told& t) { return t.type == QAccessible::Focus; });
    ASSERT_NE(focus, told.rend()) << "the match is told";
    EXPECT_EQ(focus->row, row);
    EXPECT_EQ(focus->column, search.column);
    if (search.cellText)
      EXPECT_EQ(focus->name, QString::fromLatin1(search.cellText));
    else
      EXPECT_TRUE(focus->name.contains(QStringLiteral("Needle"))) << focus->name.toStdString();
  }
  FocusView();
  QTest::keyClick(View(), Qt::Key_Down);
  QAccessibleTableCellInterface* active = Active();
  ASSERT_TRUE(active);
  EXPECT_EQ(active->columnIndex(), 2);
  EXPECT_EQ(Table()->focusChild()->text(QAccessible::Name),
            Table()->tableInterface()->cellAt(active->rowIndex(), 2)->text(QAccessible::Name));
  EXPECT_EQ(report::RecordOfPageRow(document, View()->currentPage(), active->rowIndex()), 851)
      << "the row after the match";
}

// Group headers, subtotals and totals say what they are, in the report's
// language; records say nothing more than their values.
class BandRows : public PageCells, public ::testing::WithParamInterface<const char*> {};

TEST_P(BandRows, GroupHeadersSubtotalsAndTotalsSayWhatTheyAre) {
  const bool korean = std::string(GetParam()) == "KO";
  Open({.records = 1000, .grouped = true, .language = GetParam()});
  const QSet<QString> kinds =
      korean ? QSet<QString>{QStringLiteral("그룹 머리글"), QStringLiteral("소계"), QStringLiteral("합계")}
             : QSet<QString>{QStringLiteral("Group header"), QStringLiteral("Subtotal"), QStringLiteral("Total")};
  QSet<QString> said;
  for (int page : {1, 6, viewer->pageCount()}) {
    SCOPED_TRACE(page);
    View()->goToPage(page - 1);
    QAccessibleTableInterface* table = Table()->tableInterface();
    ASSERT_GT(table->rowCount(), 0);
    for (int row = 0; row < table->rowCount(); ++row) {
      const QString first = table->cellAt(row, 0)->text(QAccessible::Name);
      const QString description = table->rowDescription(row);
      // Every cell of the row says it too: a reader may land on any.
      EXPECT_EQ(table->cellAt(row, 3)->text(QAccessible::Description), description);
      if (first.startsWith(QStringLiteral("Item-"))) {
        EXPECT_TRUE(description.isEmpty()) << first.toStdString();
        continue;
      }
      EXPECT_TRUE(kinds.contains(description)) << first.toStdString() << ": " << description.toStdString();
      said.insert(description);
    }
    if (page == 6) {
      EXPECT_EQ(table->rowDescription(0), korean ? QStringLiteral("그룹 머리글") : QStringLiteral("Group header"))
          << "continued from the page before";
    }
    if (page == viewer->pageCount()) {
      EXPECT_EQ(table->rowDescription(table->rowCount() - 1),
                korean ? QStringLiteral("합계") : QStringLiteral("Total"));
    }
  }
  EXPECT_EQ(said, kinds);
}

INSTANTIATE_TEST_SUITE_P(Languages, BandRows, ::testing::Values("EN", "KO"));

// Shift+Up and Shift+Down go on from the current cell: the first one
// selects its row, the next extend, and the cell follows the selection.
TEST_F(PageCells, ShiftArrowsSelectFromTheCurrentCell) {
  Open({.records = 1000});
  const report::ReportDocument& document = *View()->document();
  View()->goToPage(3);
  FocusView();
  const qint64 first = report::RecordsOnPage(document, 3).first;
  using R = widget::RecordRange;
  const auto selected = [&] { return viewer->rowSelection()->selection().ranges(); };
  for (int i = 0; i < 3; ++i) QTest::keyClick(View(), Qt::Key_Down);
  QTest::keyClick(View(), Qt::Key_Right);
  QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<R>{{first + 3, first + 4}})) << "the current cell's row";
  QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<R>{{first + 3, first + 5}}));
  EXPECT_EQ(View()->cellRow(), 4) << "the cell goes along";
  EXPECT_EQ(View()->cellColumn(), 1) << "in its column";
  QTest::keyClick(View(), Qt::Key_Down);
  QTest::keyClick(View(), Qt::Key_Down);
  QTest::keyClick(View(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<R>{{first + 6, first + 7}})) << "anew from where the arrows left the cell";
  QTest::keyClick(View(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<R>{{first + 5, first + 7}}));
  EXPECT_EQ(View()->cellRow(), 5);
}
