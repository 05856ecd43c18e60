// Find over the report's data through the tool bar: next, previous, match
// case, wrapping, not found, cancel, and where the match is shown.
#include <QLabel>
#include <QLineEdit>

#include "control/widget/find_controller.h"
#include "control/widget/page_locator.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

class Find : public ViewerFixture {
 protected:
  // Sets the find box and runs one search through the tool bar.
  qlonglong Search(const QString& text, ToolAction direction = ToolAction::FindNext) {
    if (viewer->toolBar()->findBox()->text() != text) viewer->toolBar()->findBox()->setText(text);
    Trigger(direction);
    EXPECT_TRUE(WaitUntilSearched(viewer.get()));
    return viewer->findPosition();
  }
};

TEST_F(Find, NextAndPreviousFollowReportOrderWithAndWithoutCase) {
  Open({.records = 1000});
  EXPECT_EQ(Search(QStringLiteral("NEEDLE")), 50);
  EXPECT_EQ(Search(QStringLiteral("NEEDLE")), 75) << "any case without match case";
  EXPECT_EQ(Search(QStringLiteral("NEEDLE")), 150);
  EXPECT_EQ(Search(QStringLiteral("NEEDLE"), ToolAction::FindPrevious), 75);

  Action(ToolAction::MatchCase)->setChecked(true);
  EXPECT_EQ(Search(QStringLiteral("NEEDLE")), -1);
  EXPECT_EQ(viewer->findStatus(), QStringLiteral("Not found"));
  viewer->toolBar()->findBox()->setText(QStringLiteral("Needle"));
  viewer->pageView()->goToPage(0);
  EXPECT_EQ(Search(QStringLiteral("Needle")), 50);
  EXPECT_EQ(Search(QStringLiteral("Needle")), 150) << "record 75 has it in lower case only";
}

TEST_F(Find, TheMatchIsShownOnItsPageAndMarked) {
  Open({.records = 1000});
  const qlonglong position = Search(QStringLiteral("Item-00777"));
  ASSERT_EQ(position, 777);
  const report::ReportDocument& document = *viewer->pageView()->document();
  const widget::RecordPlace place = widget::LocateRecord(document, 777);
  EXPECT_EQ(viewer->currentPage(), place.page + 1);
  EXPECT_EQ(viewer->findStatus(), QStringLiteral("Page %1").arg(place.page + 1));
  // The page's marks hold the cell: the Name column of that row.
  auto* controller = viewer->findChild<widget::FindController*>();
  ASSERT_NE(controller, nullptr);
  const QList<QRectF> marks = controller->matchesOnPage(place.page);
  ASSERT_EQ(marks.size(), 1);
  EXPECT_EQ(marks.first(), widget::RecordRect(document, place, 0));
  EXPECT_EQ(controller->lastMatch().rect, marks.first());
  viewer->pageView()->viewport()->repaint();
  GrabToPng(viewer.get(), QStringLiteral("widget-find-item-00777"));
}

TEST_F(Find, StartsOnTheCurrentPageAndWrapsAround) {
  Open({.records = 1000});
  viewer->pageView()->goToPage(viewer->pageCount() - 1);
  const qlonglong position = Search(QStringLiteral("Item-00003"));
  EXPECT_EQ(position, 3);
  EXPECT_TRUE(viewer->findStatus().contains(QStringLiteral("wrapped"))) << viewer->findStatus().toStdString();
  EXPECT_EQ(viewer->currentPage(), 1);

  // Backwards from the first page wraps to the end.
  viewer->toolBar()->findBox()->setText(QStringLiteral("Item-0099"));
  viewer->pageView()->goToPage(0);
  EXPECT_EQ(Search(QStringLiteral("Item-0099"), ToolAction::FindPrevious), 999);
}

TEST_F(Find, SearchesTheDataAcrossAGroupedReport) {
  Open({.records = 400, .grouped = true});
  // Group headers are painted, but find looks at the records' cells.
  const qlonglong position = Search(QStringLiteral("Item-00123"));
  ASSERT_GE(position, 0);
  QStringList cells;
  viewer->pageView()->document()->formattedRow(position, cells);
  EXPECT_EQ(cells.value(0), QStringLiteral("Item-00123"));
}

TEST_F(Find, CancelStopsTheSearchAndReportsNothing) {
  Open({.records = 200000});
  viewer->toolBar()->findBox()->setText(QStringLiteral("no such text anywhere"));
  Trigger(ToolAction::FindNext);
  ASSERT_TRUE(viewer->isSearching());
  QAction* cancel = viewer->findChild<QAction*>(QStringLiteral("cancelFind"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isVisible());
  cancel->trigger();
  EXPECT_FALSE(viewer->isSearching());
  EXPECT_FALSE(cancel->isVisible());
  QTest::qWait(300);
  EXPECT_EQ(viewer->findStatus(), QString()) << "a cancelled search says neither found nor not found";
  EXPECT_EQ(viewer->findPosition(), -1);
}
