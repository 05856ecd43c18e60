// Find over the report's data through the tool bar: next, previous, match
// case, wrapping, not found, cancel, and where the match is shown.
#include <QLabel>
#include <QLineEdit>

#include "control/widget/find_controller.h"
#include "control/report/page_locator.h"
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
  // The count runs on after the match is shown.
  bool WaitForStatus(const QString& status) {
    for (int i = 0; i < 400 && viewer->findStatus() != status; ++i) QTest::qWait(25);
    return viewer->findStatus() == status;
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

TEST_F(Find, TheMatchIsShownOnItsPageAndItsTextMarked) {
  Open({.records = 1000});
  const qlonglong position = Search(QStringLiteral("Item-00777"));
  ASSERT_EQ(position, 777);
  const report::ReportDocument& document = *viewer->pageView()->document();
  const report::RecordPlace place = report::LocateRecord(document, 777);
  EXPECT_EQ(viewer->currentPage(), place.page + 1);
  ASSERT_TRUE(WaitForStatus(QStringLiteral("Match 1 of 1")));
  // The mark covers the matched text inside the Name cell, not the whole cell.
  auto* controller = viewer->findChild<widget::FindController*>();
  ASSERT_NE(controller, nullptr);
  const QList<QRectF> marks = controller->matchesOnPage(place.page);
  ASSERT_EQ(marks.size(), 1);
  const QRectF cell = report::RecordRect(document, place, 0);
  EXPECT_TRUE(cell.contains(marks.first())) << "inside the cell";
  EXPECT_LT(marks.first().width(), cell.width() * 0.9) << "the text, not the cell";
  EXPECT_EQ(controller->lastMatch().rect, marks.first());
  // Part of a value is marked as that part.
  Search(QStringLiteral("00777"));
  const QList<QRectF> part = controller->matchesOnPage(place.page);
  ASSERT_EQ(part.size(), 1);
  EXPECT_LT(part.first().width(), marks.first().width());
  EXPECT_NEAR(part.first().right(), marks.first().right(), 0.5);
  viewer->pageView()->viewport()->repaint();
  GrabToPng(viewer.get(), QStringLiteral("widget-find-item-00777"));
}

// Find covers every text on the pages: group headers (and their repeats on
// continued pages), chart labels and cells; the status counts the matches
// and Esc clears marks and status.
TEST_F(Find, GroupLabelsAndChartLabelsAreFoundAndCounted) {
  for (const char* language : {"EN", "KO"}) {
    Open({.records = 400, .grouped = true, .chart = true, .language = language});
    const report::ReportDocument& document = *viewer->pageView()->document();
    // Research: 100 cells, its group header, its chart label, and the header
    // repeated on each page the group continues onto.
    int research = -1;
    for (int g = 0; g < int(document.index().groups.size()); ++g)
      if (document.index().groups[std::size_t(g)].value == QStringLiteral("Research")) research = g;
    ASSERT_GE(research, 0);
    int repeats = 0;
    for (int page = 0; page < document.pageCount(); ++page) repeats += document.layout().continuedGroup(page) == research;
    const int expected = 100 + 1 + 1 + repeats;

    EXPECT_EQ(Search(QStringLiteral("research")), -1) << "the first match is the chart's label, in no record";
    EXPECT_EQ(viewer->currentPage(), 1);
    const QString first = QString::fromUtf8(QByteArray(language) == "KO" ? "%2개 중 %1번째" : "Match %1 of %2");
    ASSERT_TRUE(WaitForStatus(first.arg(1).arg(expected))) << viewer->findStatus().toStdString();
    // The group header comes next, then the group's first record.
    EXPECT_EQ(Search(QStringLiteral("research")), -1);
    EXPECT_EQ(viewer->findStatus(), first.arg(2).arg(expected));
    viewer->pageView()->viewport()->repaint();
    GrabToPng(viewer.get(), QStringLiteral("find-group-label-%1").arg(QString::fromUtf8(language)));
    const qlonglong record = Search(QStringLiteral("research"));
    ASSERT_GE(record, 0);
    EXPECT_EQ(document.groupAt(record), research);
    EXPECT_EQ(viewer->findStatus(), first.arg(3).arg(expected));
    // Paging leaves the status as it is; it speaks of the match, not the page.
    Trigger(ToolAction::LastPage);
    EXPECT_EQ(viewer->findStatus(), first.arg(3).arg(expected));

    QTest::keyClick(viewer->pageView(), Qt::Key_Escape);
    EXPECT_EQ(viewer->findStatus(), QString());
    auto* controller = viewer->findChild<widget::FindController*>();
    EXPECT_TRUE(controller->matchesOnPage(0).isEmpty()) << "no marks after Esc";
    viewer.reset();
  }
}

TEST_F(Find, StartsOnTheCurrentPageAndWrapsAround) {
  Open({.records = 1000});
  viewer->pageView()->goToPage(viewer->pageCount() - 1);
  const qlonglong position = Search(QStringLiteral("Item-00003"));
  EXPECT_EQ(position, 3);
  EXPECT_TRUE(viewer->findStatus().contains(QStringLiteral("wrapped to the start"))) << viewer->findStatus().toStdString();
  EXPECT_EQ(viewer->currentPage(), 1);

  // Backwards from the first page wraps to the end, and says so.
  viewer->toolBar()->findBox()->setText(QStringLiteral("Item-0099"));
  viewer->pageView()->goToPage(0);
  EXPECT_EQ(Search(QStringLiteral("Item-0099"), ToolAction::FindPrevious), 999);
  EXPECT_TRUE(viewer->findStatus().contains(QStringLiteral("wrapped to the end"))) << viewer->findStatus().toStdString();
  EXPECT_EQ(Search(QStringLiteral("Item-0099"), ToolAction::FindPrevious), 998);
  EXPECT_FALSE(viewer->findStatus().contains(QStringLiteral("wrapped"))) << viewer->findStatus().toStdString();
}

TEST_F(Find, SearchesTheDataAcrossAGroupedReport) {
  Open({.records = 400, .grouped = true});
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
  EXPECT_TRUE(cancel->isEnabled());
  cancel->trigger();
  EXPECT_FALSE(viewer->isSearching());
  EXPECT_FALSE(cancel->isEnabled());
  QTest::qWait(300);
  EXPECT_EQ(viewer->findStatus(), QString()) << "a cancelled search says neither found nor not found";
  EXPECT_EQ(viewer->findPosition(), -1);
}
