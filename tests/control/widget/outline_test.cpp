// The outline panel: toggled from the tool bar, its groups with their
// counts, its page thumbnails painted in the background, and a click on
// either showing the right page. Where a group starts is checked against
// the painted pages' own texts, not against the layout's arithmetic.
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>

#include "control/report/page_texts.h"
#include "control/widget/group_list_model.h"
#include "control/widget/outline_panel.h"
#include "control/widget/page_thumbnails.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

namespace {

// The first page (0-based) whose painted texts hold `text` exactly; -1 if none.
int FirstPageShowing(const report::ReportDocument& document, const QString& text) {
  for (int page = 0; page < document.pageCount(); ++page)
    for (const report::PaintedText& painted : report::PageTexts(document, page))
      if (painted.full == text) return page;
  return -1;
}

void ClickRow(QAbstractItemView* view, const QModelIndex& index) {
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) return true;
  return false;
}

}  // namespace

class Outline : public ViewerFixture {
 protected:
  widget::OutlinePanel* Panel() { return viewer->outlinePanel(); }
};

TEST_F(Outline, ToolAndKeyToggleThePanelAndItsStateIsAProperty) {
  Open({.records = 400});
  EXPECT_FALSE(Panel()->isVisible());
  EXPECT_FALSE(viewer->property("outlineVisible").toBool());
  QList<bool> notified;
  QObject::connect(viewer.get(), &widget::ReportViewerWidget::outlineVisibleChanged, [&](bool on) { notified.append(on); });

  Trigger(ToolAction::Outline);
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(viewer->property("outlineVisible").toBool());
  EXPECT_TRUE(Action(ToolAction::Outline)->isChecked());
  viewer->pageView()->setFocus();
  QTest::keyClick(viewer->pageView(), Qt::Key_F9);
  EXPECT_FALSE(Panel()->isVisible());
  // A host restoring a remembered state sets the property.
  viewer->setProperty("outlineVisible", true);
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(Action(ToolAction::Outline)->isChecked());
  EXPECT_EQ(notified, (QList<bool>{true, false, true}));
  // Wide enough for a group and its count, and the pages keep most of the room.
  EXPECT_GE(Panel()->width(), 200);
  EXPECT_GT(viewer->pageView()->width(), 2 * Panel()->width());
}

TEST_F(Outline, StateSetBeforeAReportIsKeptUntilItShows) {
  viewer = std::make_unique<widget::ReportViewerWidget>();
  viewer->resize(900, 700);
  viewer->show();
  viewer->setOutlineVisible(true);
  EXPECT_FALSE(Panel()->isVisible()) << "no report yet: nothing to outline";
  report = WriteGeneratedReport(dir, {.records = 100});
  viewer->openReport(report.text);
  ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(Action(ToolAction::Outline)->isChecked());
}

class OutlineGroups : public Outline, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutlineGroups, ListsEveryGroupWithItsCountAndClickingShowsItsFirstPage) {
  // Small pages (a short window does not matter: pages are laid out on paper).
  Open({.records = 1000, .grouped = true, .language = GetParam()}, QSize(900, 700));
  viewer->setOutlineVisible(true);
  QTreeView* groups = Panel()->groupList();
  ASSERT_TRUE(groups->isVisible());
  const report::ReportDocument& document = *viewer->pageView()->document();
  QAbstractItemModel* model = groups->model();
  ASSERT_EQ(model->rowCount(), 4);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Department"));
  const QStringList names{QStringLiteral("Finance"), QStringLiteral("Research"), QStringLiteral("Sales"), QStringLiteral("Support")};
  // Jump around, not only forwards.
  for (int row : {2, 0, 3, 1}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(model->index(row, 0).data().toString(), names[row]);
    EXPECT_EQ(model->index(row, 1).data().toString(), QStringLiteral("250"));
    const int expected = FirstPageShowing(document, QStringLiteral("Department ") + names[row]);
    ASSERT_GE(expected, 0);
    ClickRow(groups, model->index(row, 0));
    EXPECT_EQ(viewer->currentPage(), expected + 1);
  }
  QApplication::processEvents();
  GrabToPng(viewer.get(), QStringLiteral("outline-groups-%1").arg(QString::fromLatin1(GetParam())));
  // Enter on a row does the same as a click.
  groups->setFocus();
  groups->setCurrentIndex(model->index(3, 0));
  QTest::keyClick(groups, Qt::Key_Return);
  EXPECT_EQ(viewer->currentPage(), FirstPageShowing(document, QStringLiteral("Department Support")) + 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, OutlineGroups, ::testing::Values("EN", "KO"));

TEST_F(Outline, ThumbnailsArePaintedInTheBackgroundAndClickingOneShowsItsPage) {
  Open({.records = 3000}, QSize(900, 800));
  viewer->setOutlineVisible(true);
  QTabWidget* tabs = Panel()->findChild<QTabWidget*>(QStringLiteral("outlineTabs"));
  ASSERT_TRUE(tabs);
  EXPECT_FALSE(tabs->isTabVisible(0)) << "an ungrouped report has no groups to list";
  QListView* pages = Panel()->thumbnailList();
  ASSERT_TRUE(pages->isVisible());
  widget::PageThumbnailModel* thumbnails = Panel()->thumbnails();
  ASSERT_EQ(thumbnails->rowCount(), viewer->pageCount());
  ASSERT_GT(viewer->pageCount(), 40);

  // The pages on screen are painted, soon, and not every page of the report.
  ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnails->isRendered(0) && thumbnails->isRendered(1); }, 20000));
  const QImage first = thumbnails->index(0).data(Qt::DecorationRole).value<QImage>();
  EXPECT_EQ(first.size(), thumbnails->thumbnailSize() * first.devicePixelRatio());
  EXPECT_TRUE(HasInk(first)) << "the page's text and rules show in the thumbnail";
  QTest::qWait(200);
  EXPECT_LT(thumbnails->renderedCount(), 20);

  // Far down the list: painted on demand, and a click shows that page.
  const QModelIndex far = thumbnails->index(37);
  ClickRow(pages, far);
  EXPECT_EQ(viewer->currentPage(), 38);
  ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnails->isRendered(37); }, 20000));
  QTest::qWait(100);
  GrabToPng(viewer.get(), QStringLiteral("outline-pages"));

  // Paging elsewhere moves the mark in the list along.
  const auto marked = [&] { return pages->selectionModel()->selectedIndexes().value(0).row(); };
  Trigger(ToolAction::NextPage);
  EXPECT_EQ(marked(), 38);
  Trigger(ToolAction::LastPage);
  EXPECT_EQ(marked(), viewer->pageCount() - 1);
}

TEST_F(Outline, ANewReportOrAnErrorEmptiesThePanel) {
  Open({.records = 1000, .grouped = true});
  viewer->setOutlineVisible(true);
  EXPECT_EQ(Panel()->groupList()->model()->rowCount(), 4);
  viewer->openReport(ParameterText(report.root, QStringLiteral("Missing"), report.dataFile));
  ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  ASSERT_EQ(viewer->viewerState(), QStringLiteral("message"));
  EXPECT_FALSE(Panel()->isVisible());
  EXPECT_EQ(Panel()->groupList()->model()->rowCount(), 0);
  EXPECT_EQ(Panel()->thumbnails()->rowCount(), 0);
  EXPECT_TRUE(viewer->isOutlineVisible()) << "the wish stays for the next report";
}
