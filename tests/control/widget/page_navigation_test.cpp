// Paging, zoom and fit driven through the tool bar and the keyboard, and the
// page view painting only what is on screen.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <cmath>

#include "viewer_fixture.h"

using namespace viewertest;
using widget::FitMode;
using widget::ToolAction;

namespace {

// The page's size in device-independent pixels at the view's zoom.
QSizeF PagePixels(const widget::PageView& view) {
  // Page size is in points, at 72 per inch. Scaling by the zoom and by logical DPI / 72 gives
  // pixels: a 595-point-wide page at zoom 1.0 and 96 dpi is 595 * 96 / 72 ≈ 793 pixels wide.
  return view.document()->pageSizePoints() * view.zoom() * view.logicalDpiY() / 72.0;
}

}  // namespace

class PageNavigation : public ViewerFixture {};

TEST_F(PageNavigation, ToolBarActionsAndPageBoxMoveThroughThePages) {
  Open({.records = 1000});
  const int pages = viewer->pageCount();
  ASSERT_GE(pages, 10);
  // currentPage counts from 1, while goToPage and lastPaintedPages count from 0: goToPage(4) later
  // gives currentPage 5.
  EXPECT_EQ(viewer->currentPage(), 1);
  // On the first page the backward actions are disabled. On the last page, checked below, the
  // forward ones are.
  EXPECT_FALSE(Action(ToolAction::PreviousPage)->isEnabled());
  EXPECT_FALSE(Action(ToolAction::FirstPage)->isEnabled());

  Trigger(ToolAction::NextPage);
  Trigger(ToolAction::NextPage);
  EXPECT_EQ(viewer->currentPage(), 3);
  EXPECT_EQ(viewer->toolBar()->pageBox()->value(), 3);
  Trigger(ToolAction::PreviousPage);
  EXPECT_EQ(viewer->currentPage(), 2);
  Trigger(ToolAction::LastPage);
  EXPECT_EQ(viewer->currentPage(), pages);
  EXPECT_FALSE(Action(ToolAction::NextPage)->isEnabled());
  EXPECT_FALSE(Action(ToolAction::LastPage)->isEnabled());
  Trigger(ToolAction::FirstPage);
  EXPECT_EQ(viewer->currentPage(), 1);

  // Setting the spin box's value moves the view; no separate signal is emitted by the test.
  viewer->toolBar()->pageBox()->setValue(7);
  EXPECT_EQ(viewer->currentPage(), 7);
  // The page box holds the range; a number past the end stops at the last page.
  viewer->toolBar()->pageBox()->setValue(pages + 50);
  EXPECT_EQ(viewer->currentPage(), pages);
}

TEST_F(PageNavigation, KeyboardPagesAndFocusesFind) {
  Open({.records = 1000});
  viewer->pageView()->setFocus();
  QTest::keyClick(viewer->pageView(), Qt::Key_PageDown);
  QTest::keyClick(viewer->pageView(), Qt::Key_PageDown);
  EXPECT_EQ(viewer->currentPage(), 3);
  QTest::keyClick(viewer->pageView(), Qt::Key_PageUp);
  EXPECT_EQ(viewer->currentPage(), 2);
  // On the page's cells Home and End move the current cell; Ctrl+End on the
  // page's last cell goes on to the last page, Ctrl+Home on its first to the first.
  QTest::keyClick(viewer->pageView(), Qt::Key_End);
  EXPECT_EQ(viewer->currentPage(), 2);
  // It takes two presses. The first Ctrl+End stays on page 2, and only the second, made from the
  // page's last cell, moves on to the last page. Ctrl+Home below behaves the same way in the other
  // direction.
  QTest::keyClick(viewer->pageView(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(viewer->currentPage(), 2);
  QTest::keyClick(viewer->pageView(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(viewer->currentPage(), viewer->pageCount());
  QTest::keyClick(viewer->pageView(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(viewer->currentPage(), viewer->pageCount());
  QTest::keyClick(viewer->pageView(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(viewer->currentPage(), 1);
  // Elsewhere Home and End keep their pages.
  QWidget* button = viewer->toolBar()->widgetForAction(Action(ToolAction::Outline));
  button->setFocus();
  ASSERT_TRUE(button->hasFocus());
  // With focus on a tool bar button, a single End reaches the last page and a single Home the
  // first, with no step through the cells.
  QTest::keyClick(button, Qt::Key_End);
  EXPECT_EQ(viewer->currentPage(), viewer->pageCount());
  QTest::keyClick(button, Qt::Key_Home);
  EXPECT_EQ(viewer->currentPage(), 1);
  viewer->pageView()->setFocus();

  // One step in and then two steps out must end below the starting zoom.
  const int before = viewer->zoomPercent();
  QTest::keyClick(viewer->pageView(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_GT(viewer->zoomPercent(), before);
  QTest::keyClick(viewer->pageView(), Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(viewer->pageView(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_LT(viewer->zoomPercent(), before);

  QTest::keyClick(viewer->pageView(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(viewer->toolBar()->findBox()->hasFocus());
  // The text names record 900 of the generated report. F3 starts a search that finishes
  // asynchronously, so the test waits for it before reading findPosition.
  QTest::keyClicks(viewer->toolBar()->findBox(), QStringLiteral("Item-00900"));
  QTest::keyClick(viewer->toolBar()->findBox(), Qt::Key_F3);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  EXPECT_EQ(viewer->findPosition(), 900);
}

TEST_F(PageNavigation, ZoomStepsAndTypedPercentageLeaveFitMode) {
  Open({.records = 200});
  // A freshly opened report fits the page to the frame.
  EXPECT_EQ(viewer->fitModeName(), QStringLiteral("frame"));
  // From 100 %, one step in gives 125 and two steps back out give 75. Any zoom step leaves the fit
  // mode as "none".
  viewer->pageView()->setZoom(1.0);
  Trigger(ToolAction::ZoomIn);
  EXPECT_EQ(viewer->zoomPercent(), 125);
  Trigger(ToolAction::ZoomOut);
  Trigger(ToolAction::ZoomOut);
  EXPECT_EQ(viewer->zoomPercent(), 75);
  EXPECT_EQ(viewer->fitModeName(), QStringLiteral("none"));
  // Twenty steps are well past the top step, so this checks that the zoom clamps at 800 rather
  // than wrapping or growing further.
  for (int i = 0; i < 20; ++i) Trigger(ToolAction::ZoomIn);
  EXPECT_EQ(viewer->zoomPercent(), 800) << "zoom stops at its largest step";

  QComboBox* box = viewer->toolBar()->zoomBox();
  box->lineEdit()->setText(QStringLiteral("150%"));
  // Emitting returnPressed commits the typed text as if Enter had been pressed. "150%" is accepted
  // with its percent sign and shown back in the same form.
  emit box->lineEdit()->returnPressed();
  EXPECT_EQ(viewer->zoomPercent(), 150);
  EXPECT_EQ(box->currentText(), QStringLiteral("150%"));
  box->lineEdit()->setText(QStringLiteral("lots"));
  emit box->lineEdit()->returnPressed();
  EXPECT_EQ(viewer->zoomPercent(), 150) << "text that is no number changes nothing";
}

TEST_F(PageNavigation, FitModesFitThePageAndFollowTheWindowSize) {
  Open({.records = 200}, QSize(700, 900));
  widget::PageView* view = viewer->pageView();
  Trigger(ToolAction::FitWidth);
  EXPECT_EQ(view->fitMode(), FitMode::Width);
  EXPECT_TRUE(Action(ToolAction::FitWidth)->isChecked());
  EXPECT_FALSE(Action(ToolAction::FitToFrame)->isChecked());
  // Fit width leaves 24 pixels of the viewport unused, so the page's width is the viewport's width
  // minus 24, within 1.5 pixels for rounding.
  EXPECT_NEAR(PagePixels(*view).width(), view->viewport()->width() - 24, 1.5);

  Trigger(ToolAction::FitToFrame);
  EXPECT_EQ(view->fitMode(), FitMode::Frame);
  QSizeF page = PagePixels(*view);
  // The + 1 allows for rounding. At least one side must actually touch the frame, which the next
  // check tests.
  EXPECT_LE(page.height(), view->viewport()->height() - 24 + 1);
  EXPECT_LE(page.width(), view->viewport()->width() - 24 + 1);
  EXPECT_TRUE(std::abs(page.height() - (view->viewport()->height() - 24)) < 1.5 ||
              std::abs(page.width() - (view->viewport()->width() - 24)) < 1.5)
      << "one side of the page meets the frame";

  const int before = viewer->zoomPercent();
  viewer->resize(500, 600);
  // processEvents delivers the resize so that the fit is recomputed before the zoom is read.
  QCoreApplication::processEvents();
  EXPECT_LT(viewer->zoomPercent(), before) << "a smaller window fits a smaller page";
  page = PagePixels(*view);
  EXPECT_LE(page.height(), view->viewport()->height() - 24 + 1);

  // setZoom drops the fit mode, so the resize that follows must leave 100 % as it is.
  viewer->pageView()->setZoom(1.0);
  viewer->resize(800, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(viewer->zoomPercent(), 100) << "without a fit mode the zoom stays";
}

TEST_F(PageNavigation, OnlyThePagesOnScreenArePainted) {
  // 20000 records give at least 400 pages, so painting everything would show up clearly in the
  // counts.
  Open({.records = 20000}, QSize(800, 900));
  widget::PageView* view = viewer->pageView();
  ASSERT_GE(view->pageCount(), 400);
  view->viewport()->repaint();
  // lastPaintedPages holds the 0-based pages that the most recent paint drew.
  EXPECT_EQ(view->lastPaintedPages(), QList<int>{0});
  Trigger(ToolAction::LastPage);
  view->viewport()->repaint();
  EXPECT_EQ(view->lastPaintedPages(), QList<int>{view->pageCount() - 1});
  view->setZoom(0.25);
  // At a quarter size, page 200 is placed at the top and the pages after it fill the rest of the
  // window.
  view->goToPage(200);
  view->viewport()->repaint();
  const QList<int> painted = view->lastPaintedPages();
  ASSERT_FALSE(painted.isEmpty());
  EXPECT_EQ(painted.first(), 200);
  EXPECT_LE(painted.size(), 4) << "a quarter-size page: a few fit in the window";
  EXPECT_LE(view->paintedPageCount(), 8) << "nothing beyond what was on screen";

  // Scrolling by the scroll bar moves the current page along.
  view->setFitMode(FitMode::Frame);
  view->goToPage(0);
  // Half the scroll range lands about halfway through the pages. The current page follows the
  // scroll bar to within two pages.
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
  EXPECT_NEAR(viewer->currentPage(), view->pageCount() / 2, 2);
}

TEST_F(PageNavigation, LargestZoomPaintsTheVisiblePartWithoutAPageImage) {
  Open({.records = 200}, QSize(600, 500));
  widget::PageView* view = viewer->pageView();
  // At the largest zoom with the horizontal bar at 0, the window shows the top-left part of page
  // 0.
  view->setZoom(widget::PageView::kMaxZoom);
  view->horizontalScrollBar()->setValue(0);
  view->viewport()->repaint();
  EXPECT_EQ(view->lastPaintedPages(), QList<int>{0});
  const QImage shown = view->viewport()->grab().toImage();
  GrabToPng(viewer.get(), QStringLiteral("widget-zoom-800"));
  // The title's large letters are somewhere in the top-left corner.
  int ink = 0;
  // Every second pixel is sampled in both directions, and each sample darker than gray 128 counts
  // as ink. More than 50 dark samples means text was drawn.
  for (int y = 0; y < shown.height(); y += 2)
    for (int x = 0; x < shown.width(); x += 2) ink += qGray(shown.pixel(x, y)) < 128;
  EXPECT_GT(ink, 50);
}

namespace {

// Where the window's top is, as a share of all the pages' height.
double ScrollShare(const widget::PageView& view) {
  const QScrollBar* bar = view.verticalScrollBar();
  // The bar's full length is maximum + pageStep, so this gives the top's fraction of the whole,
  // which does not depend on zoom. For example, value 300, maximum 2700 and pageStep 300 give 0.1.
  return double(bar->value()) / double(bar->maximum() + bar->pageStep());
}

void CtrlWheel(widget::PageView* view, int delta) {
  // The event is aimed at the viewport's centre. A delta of 120 on the y axis is one notch in Qt's
  // wheel units.
  const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
  QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &event);
}

}  // namespace

TEST_F(PageNavigation, ZoomKeepsThePlaceOnThePageAndCtrlWheelZooms) {
  Open({.records = 1000});
  widget::PageView* view = viewer->pageView();
  view->setZoom(1.0);
  view->goToPage(4);
  QScrollBar* bar = view->verticalScrollBar();
  // This scrolls a third of a page into page 5 (index 4), so the top line sits inside the page
  // rather than at its edge, where a drift would be hidden.
  bar->setValue(bar->value() + static_cast<int>(PagePixels(*view).height() / 3));
  ASSERT_EQ(viewer->currentPage(), 5);
  const double share = ScrollShare(*view);

  // The zoom tools keep the line at the top; Ctrl+wheel zooms around the
  // pointer (tool_bar_test.cpp).
  Trigger(ToolAction::ZoomIn);
  EXPECT_EQ(viewer->zoomPercent(), 125);
  EXPECT_EQ(viewer->currentPage(), 5);
  // A tolerance of 0.002 of the whole scroll length allows for rounding to whole scroll bar steps.
  EXPECT_NEAR(ScrollShare(*view), share, 0.002) << "the same line stays at the top";
  Trigger(ToolAction::ZoomOut);
  Trigger(ToolAction::ZoomOut);
  EXPECT_EQ(viewer->zoomPercent(), 75);
  EXPECT_NEAR(ScrollShare(*view), share, 0.002);
  CtrlWheel(view, 120);
  EXPECT_EQ(viewer->zoomPercent(), 100) << "Ctrl+wheel zooms a step";
  const int value = bar->value();
  // A negative delta without Ctrl scrolls down, so the bar's value grows while the zoom stays.
  QWheelEvent plain(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &plain);
  EXPECT_EQ(viewer->zoomPercent(), 100) << "the wheel alone scrolls";
  EXPECT_GT(bar->value(), value);
}
