// One shown report, many views: after a reload every view (outline groups
// and thumbnails, find count and list, selection, status, the accessible
// table) is what a fresh open of the same files shows; a find option that
// changes reaches count, marks and list together; the outline marks the
// group of the page shown; a status message does not rescale a fitted page.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "control/widget/find_results_panel.h"
#include "control/widget/group_list_model.h"
#include "control/widget/outline_panel.h"
#include "control/widget/page_thumbnails.h"
#include "control/widget/row_selection_controller.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;
namespace fs = std::filesystem;

namespace {

// Everything a reader can see of the report, one line per fact, so that two
// viewers compare with one EXPECT and a readable difference.
QStringList WhatTheViewsShow(widget::ReportViewerWidget& viewer) {
  QStringList seen;
  seen << QStringLiteral("pages %1, page %2").arg(viewer.pageCount()).arg(viewer.currentPage());
  // For each group row: column 0 and column 1 of the model, and the group's page from kPageRole.
  const QAbstractItemModel* groups = viewer.outlinePanel()->groupList()->model();
  for (int row = 0; row < groups->rowCount(); ++row)
    seen << QStringLiteral("group %1 | %2 | page %3")
                .arg(groups->index(row, 0).data().toString(), groups->index(row, 1).data().toString())
                .arg(groups->index(row, 0).data(widget::GroupListModel::kPageRole).toInt());
  seen << QStringLiteral("thumbnails %1").arg(viewer.outlinePanel()->thumbnails()->rowCount());
  seen << QStringLiteral("find status: %1").arg(viewer.findStatus());
  seen << QStringLiteral("results: %1").arg(viewer.findResults()->status());
  const QAbstractItemModel* results = viewer.findResults()->model();
  for (int row = 0; row < results->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < results->columnCount(); ++column) cells << results->index(row, column).data().toString();
    seen << QStringLiteral("result ") + cells.join(QStringLiteral(" | "));
  }
  seen << QStringLiteral("selected %1").arg(viewer.rowSelection()->selection().count());
  seen << QStringLiteral("status line: %1").arg(viewer.findChild<QLabel*>(QStringLiteral("statusLine"))->text());
  // The page view may give no accessible interface, or one without a table; then one fixed line is
  // recorded, so both viewers must agree on that too.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(viewer.pageView());
  if (table && table->tableInterface()) {
    QAccessibleTableInterface* cells = table->tableInterface();
    seen << QStringLiteral("table %1 x %2").arg(cells->rowCount()).arg(cells->columnCount());
    for (int column = 0; column < cells->columnCount(); ++column)
      seen << QStringLiteral("caption ") + cells->columnDescription(column);
    for (int row = 0; row < cells->rowCount(); ++row) {
      QStringList line;
      for (int column = 0; column < cells->columnCount(); ++column)
        if (QAccessibleInterface* cell = cells->cellAt(row, column)) line << cell->text(QAccessible::Name);
      seen << QStringLiteral("row ") + line.join(QStringLiteral(" | "));
    }
  } else {
    seen << QStringLiteral("no accessible table");
  }
  return seen;
}

// Another department set, another record count and the columns in another
// order with one more: what a regenerated data file looks like.
std::string OtherData() {
  // The header lists the columns in another order and adds an Extra column, so views must not rely
  // on the old column positions.
  std::vector<std::vector<std::string>> rows{{"Value", "Extra", "Note", "Department", "Name"}};
  static const char* const kDepartments[] = {"Operations", "Legal"};
  for (int i = 0; i < 90; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Other-%03d", i);
    // Departments alternate, 45 records each. Rows where i % 7 == 0 (0, 7, …, 84, 13 rows) hold
    // "Needle again" in Note.
    rows.push_back({std::to_string(i * 3), "x", i % 7 == 0 ? "Needle again" : "plain", kDepartments[i % 2], name});
  }
  return DataText(rows);
}

void ReplaceByRename(const fs::path& target, const std::string& bytes) {
  const fs::path temporary = target.string() + ".new";
  // The stream is a temporary, so the file is closed before the rename moves it over the target.
  std::ofstream(temporary, std::ios::binary) << bytes;
  fs::rename(temporary, target);
}

// The views a reader had open before the report changed.
void OpenTheViews(widget::ReportViewerWidget& viewer) {
  viewer.setOutlineVisible(true);
  // Only the find text is set and the results panel opened; no search runs until FindAndWait.
  viewer.toolBar()->findBox()->setText(QStringLiteral("Needle"));
  viewer.toolBar()->action(ToolAction::FindResults)->setChecked(true);
}

void FindAndWait(widget::ReportViewerWidget& viewer) {
  viewer.toolBar()->action(ToolAction::FindNext)->trigger();
  ASSERT_TRUE(WaitUntilSearched(&viewer));
  // Three waits in turn: the search is done, the results panel is no longer searching, and the
  // status has lost its percent progress; then 50 ms for late updates.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.findResults()->isSearching(); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.findStatus().contains(QStringLiteral("%")); }, 20000));
  QTest::qWait(50);
}

}  // namespace

class ShownReport : public ViewerFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShownReport, ReloadedToOtherDataEveryViewIsWhatAFreshOpenShows) {
  // The window size matches the fresh viewer's below, so both lay out the same pages.
  Open({.records = 400, .grouped = true, .language = GetParam()}, QSize(1100, 800));
  OpenTheViews(*viewer);
  FindAndWait(*viewer);
  // Select all and move to page index 3, so the selection and page differ from a fresh open before
  // the reload.
  Trigger(ToolAction::SelectAll);
  viewer->pageView()->goToPage(3);
  // More than three groups before the reload, against two after it, so stale groups would show in
  // the comparison.
  ASSERT_GT(viewer->outlinePanel()->groupList()->model()->rowCount(), 3);

  ReplaceByRename(dir.path() / "Norvasta_Report" / "Generated.txt", OtherData());
  QSignalSpy reloaded(viewer.get(), &widget::ReportViewerWidget::reloaded);
  viewer->reload();
  ASSERT_TRUE(reloaded.wait(20000));
  ASSERT_EQ(viewer->viewerState(), QStringLiteral("report"));
  // Both viewers go to page index 0, so their page lines can be compared.
  viewer->pageView()->goToPage(0);

  widget::ReportViewerWidget fresh;
  fresh.resize(1100, 800);
  fresh.show();
  OpenTheViews(fresh);
  // report.text names the same files, and its data file now holds OtherData.
  fresh.openReport(report.text);
  ASSERT_TRUE(WaitUntilLoaded(&fresh));
  fresh.pageView()->goToPage(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.findResults()->isSearching() && !viewer->findResults()->isSearching(); }, 20000));

  // Before any new find: the old report's count, marks and selection are gone.
  EXPECT_EQ(WhatTheViewsShow(*viewer), WhatTheViewsShow(fresh));
  const QStringList shown = WhatTheViewsShow(fresh);
  // 90 records split evenly between two departments, so Operations has 45.
  EXPECT_EQ(shown.filter(QStringLiteral("group Operations | 45 |")).size(), 1) << shown.join('\n').toStdString();
  EXPECT_EQ(shown.filter(QStringLiteral("group ")).size(), 2);

  // The same find in both finds the same.
  FindAndWait(*viewer);
  FindAndWait(fresh);
  EXPECT_EQ(WhatTheViewsShow(*viewer), WhatTheViewsShow(fresh));
  EXPECT_FALSE(viewer->findStatus().isEmpty());

  // A click on a group goes to the new report's page of it.
  QTreeView* groups = viewer->outlinePanel()->groupList();
  const QModelIndex legal = groups->model()->index(1, 0);
  // Scrolling first gives the row a visible rectangle to click.
  groups->scrollTo(legal);
  QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualRect(legal).center());
  // kPageRole counts pages from zero and currentPage() from one, hence the -1.
  EXPECT_EQ(viewer->currentPage() - 1, legal.data(widget::GroupListModel::kPageRole).toInt());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShownReport, ::testing::Values("EN", "KO"));

namespace {

struct OptionCase {
  const char* label;
  const char* text;
  ToolAction option;
  // Whether the text still matches once the option is on; when false, the search must find
  // nothing.
  bool foundWithOption;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.label; }

}  // namespace

class FindOptionChange : public ViewerFixture, public ::testing::WithParamInterface<OptionCase> {};

// Count, marks and list always describe the same search.
TEST_P(FindOptionChange, CountMarksAndListFollowTogether) {
  const OptionCase c = GetParam();
  Open({.records = 400});
  Action(ToolAction::FindResults)->setChecked(true);
  viewer->toolBar()->findBox()->setText(QString::fromUtf8(c.text));
  FindAndWait(*viewer);
  const QString before = viewer->findStatus();
  // " of " marks the "Match n of m" form, so a count is known before the option is changed.
  ASSERT_TRUE(before.contains(QStringLiteral(" of "))) << before.toStdString();
  const int listedBefore = viewer->findResults()->model()->rowCount();
  // More than one listed match is needed so that a smaller list can be seen.
  ASSERT_GT(listedBefore, 1);

  // Checking the option alone starts a new search; no FindNext is triggered.
  Action(c.option)->setChecked(true);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->findResults()->isSearching(); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->findStatus().contains(QStringLiteral("%")); }, 20000));
  const int listedAfter = viewer->findResults()->model()->rowCount();
  const QString after = viewer->findStatus();
  if (c.foundWithOption) {
    // The count in the status must equal the listed rows, whether the count ends the text or more
    // text follows it.
    EXPECT_TRUE(after.endsWith(QStringLiteral(" of %1").arg(listedAfter)) || after.contains(QStringLiteral(" of %1 ").arg(listedAfter)))
        << after.toStdString() << " / " << listedAfter;
    EXPECT_LT(listedAfter, listedBefore);
  } else {
    EXPECT_EQ(after, QStringLiteral("Not found"));
    EXPECT_EQ(listedAfter, 0);
    // -1 means there is no current match.
    EXPECT_EQ(viewer->findPosition(), -1);
  }

  // And back: the first count again.
  Action(c.option)->setChecked(false);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->findResults()->isSearching(); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->findStatus().contains(QStringLiteral("%")); }, 20000));
  EXPECT_EQ(viewer->findResults()->model()->rowCount(), listedBefore);
  EXPECT_TRUE(viewer->findStatus().contains(QStringLiteral(" of %1").arg(listedBefore))) << viewer->findStatus().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Options, FindOptionChange,
                         ::testing::Values(OptionCase{"whole words drop part-word matches", "Needl", ToolAction::WholeWord, false},
                                           OptionCase{"case drops the lower-case one", "Needle", ToolAction::MatchCase, true}));

TEST_F(ShownReport, StatusSaysCountingUntilTheCountIsKnownAndGroupsNumbers) {
  Open({.records = 1500});
  QStringList statuses;
  // Every status seen at findFinished is recorded, so a passing "counting matches" text is caught
  // even though it is gone when the test looks.
  QObject::connect(viewer.get(), &widget::ReportViewerWidget::findFinished, [&] { statuses << viewer->findStatus(); });
  viewer->toolBar()->findBox()->setText(QStringLiteral("Item-"));
  FindAndWait(*viewer);
  // Every one of the 1500 records matches, and the count is shown with a thousands separator.
  EXPECT_EQ(viewer->findStatus(), QStringLiteral("Match 1 of 1,500"));
  EXPECT_FALSE(statuses.filter(QStringLiteral("counting matches")).isEmpty()) << statuses.join('\n').toStdString();
}

TEST_F(ShownReport, OutlineMarksTheGroupOfThePageShown) {
  Open({.records = 400, .grouped = true}, QSize(1100, 800));
  viewer->setOutlineVisible(true);
  QTreeView* groups = viewer->outlinePanel()->groupList();
  const QAbstractItemModel* model = groups->model();
  // 400 records in four groups, 100 to a group.
  ASSERT_EQ(model->rowCount(), 4);
  // Groups are visited out of order, so the mark has to follow the page shown and not just step
  // along.
  for (int group : {2, 0, 3, 1}) {
    const int page = model->index(group, 0).data(widget::GroupListModel::kPageRole).toInt();
    // The page after the group's header page still shows that group (100 records a group).
    viewer->pageView()->goToPage(page + 1);
    // page + 2 is the one-based number of page index page + 1.
    EXPECT_EQ(groups->selectionModel()->selectedRows().value(0).row(), group) << "page " << page + 2;
  }
}

TEST_F(ShownReport, AStatusMessageDoesNotRescaleAFittedPage) {
  // Two window shapes, each paired with one fit mode.
  for (const auto& [size, action] : {std::pair{QSize(800, 600), ToolAction::FitToFrame}, std::pair{QSize(600, 900), ToolAction::FitWidth}}) {
    Open({.records = 400}, size);
    Trigger(action);
    const int zoom = viewer->zoomPercent();
    const int height = viewer->pageView()->height();
    Trigger(ToolAction::SelectAll);
    // Copying the selection puts a message in the find status, which is what must not change the
    // fit.
    Trigger(ToolAction::Copy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->findStatus().isEmpty(); }, 20000));
    QApplication::processEvents();
    EXPECT_EQ(viewer->zoomPercent(), zoom) << viewer->findStatus().toStdString();
    // The page view's height is checked too, since a status line that grew would shrink it.
    EXPECT_EQ(viewer->pageView()->height(), height);
  }
}
