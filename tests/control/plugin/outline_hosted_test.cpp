// The outline and the accessible page through the real host: the control
// created by class id, the sample installation's grouped report, F9 for the
// panel, a group chosen there, and the page it shows read back the way a
// screen reader reads it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "hosted_control.h"
#include "viewer_test_support.h"

using namespace viewertest;

namespace {

// The first cells of the accessible table's rows: group headers, records, footers.
QStringList FirstCells(QWidget* pageView) {
  // Returns an empty list when the widget exposes no accessible table, so the checks below fail
  // with an empty dump instead of dereferencing null; otherwise it reads the Name of column 0 for
  // each row, from the first row to the last.
  QStringList cells;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(pageView);
  if (!table || !table->tableInterface()) return cells;
  for (int row = 0; row < table->tableInterface()->rowCount(); ++row)
    cells.append(table->tableInterface()->cellAt(row, 0)->text(QAccessible::Name));
  return cells;
}

// A cell containing the (계속) mark is skipped, so a header repeated on a later page with that mark
// does not count; only the group's first header row makes this true.
bool HasRowStartingWith(const QStringList& cells, const QString& start) {
  for (const QString& cell : cells)
    if (cell.startsWith(start) && !cell.contains(QStringLiteral("(계속)"))) return true;
  return false;
}

}  // namespace

// Opens the grouped Korean sample and opens the outline with F9. For each of three department
// names it clicks the row in the group list and checks two things: the shown page has that
// department's header row, and the page before does not have it.
TEST(HostedOutline, F9ShowsTheGroupsAndAGroupOpensOnThePageOfItsHeader) {
  HostedControl hosted(QSize(1000, 800));
  ASSERT_TRUE(hosted.control) << ControlRuntime::Instance().LastError().toStdString();
  ASSERT_TRUE(hosted.open(SampleParameterText(QStringLiteral("TVR_Virus_Group"), QStringLiteral("KO"))));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  QWidget* viewer = hosted.viewer();
  ASSERT_EQ(viewer->property("viewerState").toString(), QStringLiteral("report"));
  auto* pageView = viewer->findChild<QWidget*>(QStringLiteral("pageView"));
  ASSERT_TRUE(pageView);

  // F9 goes to the focused page view, as it would when a user presses it while reading the report.
  pageView->setFocus();
  QTest::keyClick(pageView, Qt::Key_F9);
  EXPECT_TRUE(viewer->property("outlineVisible").toBool());
  auto* groups = viewer->findChild<QAbstractItemView*>(QStringLiteral("outlineGroups"));
  ASSERT_TRUE(groups);
  ASSERT_TRUE(groups->isVisible());
  EXPECT_EQ(groups->accessibleName(), QStringLiteral("그룹"));

  QAbstractItemModel* model = groups->model();
  // More than five rows are expected, so the grouped sample is listed rather than an empty or
  // single-group outline.
  ASSERT_GT(model->rowCount(), 5);
  for (const QString& name : {QStringLiteral("연구소"), QStringLiteral("총무부"), QStringLiteral("경영지원실")}) {
    SCOPED_TRACE(name.toStdString());
    int row = -1;
    // The search stops at the first row whose column-0 text equals the name; row stays -1 if the
    // name is missing, and the ASSERT then fails.
    for (int r = 0; r < model->rowCount() && row < 0; ++r)
      if (model->index(r, 0).data().toString() == name) row = r;
    ASSERT_GE(row, 0);
    const QModelIndex index = model->index(row, 0);
    // The list is scrolled first because visualRect of a row outside the viewport lies off-screen,
    // and the click would then miss the row.
    groups->scrollTo(index);
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualRect(index).center());
    const int page = viewer->property("currentPage").toInt();
    const QString header = QStringLiteral("부서: %1").arg(name);
    EXPECT_TRUE(HasRowStartingWith(FirstCells(pageView), header)) << FirstCells(pageView).join(u'|').toStdString();
    // Page 1 has no page before it. For a later page, stepping back one page through the page box
    // must lose the header, which shows the click landed on the header's first page.
    if (page > 1) {
      viewer->findChild<QSpinBox*>(QStringLiteral("pageBox"))->setValue(page - 1);
      EXPECT_FALSE(HasRowStartingWith(FirstCells(pageView), header)) << "the header's first page, not a later one";
    }
  }
  // Grabs the whole window, outline included, so a person can look at it.
  GrabToPng(hosted.host.window(), QStringLiteral("hosted-outline-ko"));
}
