// The find results list: filled from a worker while the search runs, with
// the count; whole words; choosing a result shows it; a changed search text
// stops and empties it.
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include "control/widget/find_controller.h"
#include "control/widget/find_results_panel.h"
#include "control/report/page_locator.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

// Drives the results list as a user would: List types into the tool bar's find box, checks the
// FindResults action so the panel opens, triggers FindNext, then waits for that search and
// separately for the panel's own search to stop. Only then do Rows and Cell read the panel's
// model, whose column 0 holds the page, column 1 the record's row and column 2 the matched text.
// Each test opens its report with the fixture's Open before listing.
class FindResults : public ViewerFixture {
 protected:
  widget::FindResultsPanel* Panel() { return viewer->findResults(); }
  // Types `text`, opens the list and waits until it is complete.
  void List(const QString& text) {
    viewer->toolBar()->findBox()->setText(text);
    Action(ToolAction::FindResults)->setChecked(true);
    Trigger(ToolAction::FindNext);
    ASSERT_TRUE(WaitUntilSearched(viewer.get()));
    // Long under the sanitizers on a busy machine; a wait, not a measure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->isSearching(); }, 180000));
  }
  int Rows() { return Panel()->model()->rowCount(); }
  QString Cell(int row, int column) {
    return Panel()->model()->data(Panel()->model()->index(row, column), Qt::DisplayRole).toString();
  }
};

TEST_F(FindResults, ListEveryMatchWithPageRowAndTextInBothLanguages) {
  struct Case {
    const char* language;
    QString status;
    QStringList headers;
  };
  const Case cases[] = {
      {"EN", QStringLiteral("11 matches"), {QStringLiteral("Page"), QStringLiteral("Row"), QStringLiteral("Text")}},
      {"KO", QStringLiteral("11개 찾음"), {QStringLiteral("페이지"), QStringLiteral("행"), QStringLiteral("내용")}},
  };
  for (const Case& c : cases) {
    // Each language opens a new viewer, so the list, its status and its headers are built in that
    // language from the start.
    Open({.records = 1000, .language = c.language}, QSize(1100, 800));
    List(QStringLiteral("needle"));
    EXPECT_TRUE(Panel()->isVisible());
    ASSERT_EQ(Rows(), 11) << c.language;
    EXPECT_EQ(Panel()->status(), c.status);
    QStringList headers;
    for (int k = 0; k < 3; ++k)
      headers.append(Panel()->model()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_EQ(headers, c.headers);
    // In report order: 50, 75 ("a needle"), 150, 250, ...; row is the record's number.
    const report::ReportDocument& document = *viewer->pageView()->document();
    // Row shows the record plus one (record 50 is row 51), and page is LocateRecord's zero-based
    // page plus one.
    const qint64 expected[] = {50, 75, 150, 250, 350, 450, 550, 650, 750, 850, 950};
    for (int r = 0; r < 11; ++r) {
      EXPECT_EQ(Cell(r, 1), QString::number(expected[r] + 1)) << r;
      EXPECT_EQ(Cell(r, 0), QString::number(report::LocateRecord(document, expected[r]).page + 1)) << r;
      EXPECT_EQ(Cell(r, 2), expected[r] == 75 ? QStringLiteral("a needle") : QStringLiteral("Needle here")) << r;
    }
    // Selects row 3's text cell so the grabbed image shows a chosen result.
    Panel()->view()->setCurrentIndex(Panel()->model()->index(3, 2));
    viewer->pageView()->viewport()->repaint();
    GrabToPng(viewer.get(), QStringLiteral("widget-find-results-%1").arg(QString::fromLatin1(c.language)));
  }
}

TEST_F(FindResults, WholeWordsAndCaseNarrowTheListAndNextPrevious) {
  Open({.records = 1000});
  struct Case {
    QString text;
    bool matchCase, wholeWord;
    int count;
    qlonglong first;  // the first match found with F3
  };
  // "Need" as a whole word matches nothing, and with match case only record 75's "a needle" keeps
  // "needle". Unbounded, "Item-0005" matches the ten records 50 to 59 (Item-00050 to Item-00059),
  // but as a whole word it matches none. A first of -1 means F3 found nothing.
  const Case cases[] = {
      {QStringLiteral("Need"), false, false, 11, 50},
      {QStringLiteral("Need"), false, true, 0, -1},
      {QStringLiteral("needle"), false, true, 11, 50},
      {QStringLiteral("needle"), true, true, 1, 75},
      {QStringLiteral("Item-0005"), false, false, 10, 50},
      {QStringLiteral("Item-0005"), false, true, 0, -1},
      {QStringLiteral("Item-00050"), false, true, 1, 50},
      {QStringLiteral("00777"), false, true, 1, 777},  // after "-": a word of its own
      {QStringLiteral("Item"), false, true, 1000, 0},  // "Items" in the title is no whole "Item"
  };
  for (const Case& c : cases) {
    Action(ToolAction::MatchCase)->setChecked(c.matchCase);
    Action(ToolAction::WholeWord)->setChecked(c.wholeWord);
    // Find starts on the current page, so going back to page 0 makes first the earliest match in
    // report order.
    viewer->pageView()->goToPage(0);
    List(c.text);
    EXPECT_EQ(Rows(), c.count) << c.text.toStdString() << " case " << c.matchCase << " word " << c.wholeWord;
    EXPECT_EQ(viewer->findPosition(), c.first) << c.text.toStdString() << " word " << c.wholeWord;
    // Clearing the box leaves each case to start from an empty find text.
    viewer->toolBar()->findBox()->clear();
  }
}

TEST_F(FindResults, ChoosingAResultShowsItAndNextGoesOnFromThere) {
  Open({.records = 1000});
  List(QStringLiteral("Needle"));
  ASSERT_EQ(Rows(), 11);
  auto* controller = viewer->findChild<widget::FindController*>();
  const report::ReportDocument& document = *viewer->pageView()->document();
  QTreeView* list = Panel()->view();
  // Scrolls first, because the click has to land on a row that is visible in the viewport.
  list->scrollTo(Panel()->model()->index(6, 0));
  const QRect cell = list->visualRect(Panel()->model()->index(6, 2));
  // Row 6 is the seventh match in report order (50, 75, 150, 250, 350, 450, 550), which is record
  // 550.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  const report::RecordPlace place = report::LocateRecord(document, 550);
  EXPECT_EQ(viewer->currentPage(), place.page + 1) << "its page";
  EXPECT_EQ(controller->lastMatch().position, 550);
  EXPECT_TRUE(report::RecordRect(document, place, 2).contains(controller->lastMatch().rect)) << "marked in its cell";
  Trigger(ToolAction::FindNext);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  // The match after 550 in report order is 650, so the search resumes from the clicked result and
  // not from the first match.
  EXPECT_EQ(viewer->findPosition(), 650) << "F3 goes on from the chosen result";
  Trigger(ToolAction::FindPrevious);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  EXPECT_EQ(viewer->findPosition(), 550);
}

TEST_F(FindResults, FillWhileSearchingAndStopWhenTheTextChanges) {
  // More matches than the list takes in one step.
  Open({.records = 12000});
  auto* search = Panel()->findChild<widget::FindResultsSearch*>();
  ASSERT_NE(search, nullptr);
  int batchesBeforeEnd = 0;
  bool finished = false;
  // Counts only non-empty batches that arrive before finished, so a list filled in one batch at
  // the end gives 1 and fails the check below.
  QObject::connect(search, &widget::FindResultsSearch::found, [&](const QList<widget::FindResult>& batch, qint64) {
    if (!finished && !batch.isEmpty()) ++batchesBeforeEnd;
  });
  QObject::connect(search, &widget::FindResultsSearch::finished, [&] { finished = true; });
  List(QStringLiteral("Item-"));
  EXPECT_GT(batchesBeforeEnd, 1) << "the list fills in steps, not at the end";
  EXPECT_EQ(Rows(), 12000);
  EXPECT_EQ(Panel()->status(), QStringLiteral("12,000 matches"));

  // A new text while a search runs: the old one stops, and nothing of it
  // arrives later.
  viewer->toolBar()->findBox()->setText(QStringLiteral("Item-1"));
  Trigger(ToolAction::FindNext);
  // Waits for the first rows so that the text changes while the "Item-1" search is still filling
  // the list.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rows() > 0; }, 20000));
  viewer->toolBar()->findBox()->setText(QStringLiteral("Item-1x"));
  // Changing the text alone, with no new trigger, must stop the search and empty the list at once.
  EXPECT_FALSE(Panel()->isSearching());
  EXPECT_EQ(Rows(), 0);
  // The 400 ms wait lets any batch already queued by the stopped search arrive before the list is
  // checked again.
  QTest::qWait(400);
  EXPECT_EQ(Rows(), 0) << "late batches of the stopped search are dropped";
  EXPECT_TRUE(Panel()->status().isEmpty());
}
