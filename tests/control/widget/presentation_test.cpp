// Full screen (F11, Esc leaves it), two pages side by side, and dragging a
// zoomed page about with the mouse.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QMouseEvent>
#include <QScrollBar>

#include "control/widget/drag_pan.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

namespace {

// Builds a mouse event at a viewport-local point, derives its global position with mapToGlobal,
// and sends it synchronously so that it is handled before this returns.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A press, two moves (to the midpoint and then to the end) with the button held, and a release
// with no button held, as a real drag would arrive.
void Drag(QWidget* viewport, QPoint from, QPoint to, Qt::MouseButton button) {
  SendMouse(viewport, QEvent::MouseButtonPress, from, button, button);
  SendMouse(viewport, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
  SendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, button);
  SendMouse(viewport, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

}  // namespace

class FullScreen : public ViewerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(FullScreen, F11FillsTheScreenAndEscRestoresTheWindow) {
  const bool hosted = GetParam();  // inside a maximised main window, or alone
  report = WriteGeneratedReport(dir, {.records = 50});
  QMainWindow host;
  viewer = std::make_unique<widget::ReportViewerWidget>();
  // Gone before the host is: the fixture, not the host, deletes the viewer.
  struct Unhost {
    QWidget* viewer;
    ~Unhost() { viewer->setParent(nullptr); }
  } unhost{viewer.get()};
  if (hosted) {
    host.setCentralWidget(viewer.get());
    host.showMaximized();
  } else {
    viewer->resize(700, 500);
    viewer->show();
  }
  viewer->openReport(report.text);
  ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  QWidget* window = viewer->window();
  // When hosted, the top-level window is the main window; when alone, it is the viewer itself.
  ASSERT_EQ(window, hosted ? static_cast<QWidget*>(&host) : viewer.get());
  // The state is saved so that Esc can be checked to restore exactly this state, maximised or
  // normal.
  const Qt::WindowStates before = window->windowState();

  QTest::keyClick(viewer->pageView(), Qt::Key_F11);
  EXPECT_TRUE(window->isFullScreen());
  EXPECT_TRUE(Action(ToolAction::FullScreen)->isChecked());
  QCoreApplication::processEvents();
  EXPECT_EQ(window->size(), window->screen()->size()) << "the whole screen";
  GrabToPng(window, QStringLiteral("full-screen-%1").arg(hosted ? QStringLiteral("hosted") : QStringLiteral("alone")));

  QTest::keyClick(viewer->pageView(), Qt::Key_Escape);
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_EQ(window->windowState(), before) << "back as it was, maximised or not";
  EXPECT_FALSE(Action(ToolAction::FullScreen)->isChecked());

  // Left by other means (the window manager), the tool's check follows.
  Trigger(ToolAction::FullScreen);
  ASSERT_TRUE(window->isFullScreen()) << "the tool switches full screen on";
  ASSERT_TRUE(Action(ToolAction::FullScreen)->isChecked());
  // Setting the state directly stands for the window manager leaving full screen without the tool.
  window->setWindowState(before);
  EXPECT_FALSE(Action(ToolAction::FullScreen)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Windows, FullScreen, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Hosted" : "Alone"); });

class TwoPages : public ViewerFixture {};

TEST_F(TwoPages, PagesStandSideBySideAndPagingMovesByTwo) {
  Open({.records = 1000}, QSize(1200, 700));
  widget::PageView* view = viewer->pageView();
  const int singleZoom = viewer->zoomPercent();
  Trigger(ToolAction::TwoPages);
  // The tool sets two pages per row and keeps fit to frame, so the zoom can only drop or stay the
  // same.
  ASSERT_EQ(view->pagesPerRow(), 2);
  EXPECT_LE(viewer->zoomPercent(), singleZoom) << "two pages fit where one did";
  EXPECT_EQ(viewer->fitModeName(), QStringLiteral("frame"));

  view->viewport()->repaint();
  EXPECT_EQ(view->lastPaintedPages(), (QList<int>{0, 1}));
  // The left half of the window shows the first page, the right half the second.
  const QPoint middle(view->viewport()->width() / 2, view->viewport()->height() / 2);
  int page = -1;
  QPointF point;
  // pageAt reports the 0-based page under a viewport point and that point in the page's own
  // coordinates. Points 40 pixels either side of the centre fall on the left and right pages.
  ASSERT_TRUE(view->pageAt(middle - QPoint(40, 0), &page, &point));
  EXPECT_EQ(page, 0);
  ASSERT_TRUE(view->pageAt(middle + QPoint(40, 0), &page, &point));
  EXPECT_EQ(page, 1);
  EXPECT_LT(point.x(), 100) << "near the left edge of the second page";

  // From pages 1 and 2, next goes to page 3, the row painted as pages 2 and 3 in 0-based terms.
  Trigger(ToolAction::NextPage);
  EXPECT_EQ(viewer->currentPage(), 3);
  view->viewport()->repaint();
  EXPECT_EQ(view->lastPaintedPages(), (QList<int>{2, 3}));
  Trigger(ToolAction::LastPage);
  view->viewport()->repaint();
  EXPECT_TRUE(view->lastPaintedPages().contains(viewer->pageCount() - 1));
  GrabToPng(viewer.get(), QStringLiteral("two-pages"));

  Trigger(ToolAction::TwoPages);
  EXPECT_EQ(view->pagesPerRow(), 1);
  EXPECT_EQ(viewer->currentPage(), viewer->pageCount()) << "the place is kept on the way back";
}

struct PanCase {
  const char* label;
  Qt::MouseButton button;
  // The test claims left presses by installing a predicate that always returns false.
  bool leftClaimed;  // something else (row selection) claims left presses
  // Whether the drag is expected to move the scroll bars.
  bool pans;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << c.label; }

class DragToPan : public ViewerFixture, public ::testing::WithParamInterface<PanCase> {};

TEST_P(DragToPan, DraggingMovesAZoomedPage) {
  const PanCase c = GetParam();
  Open({.records = 300});
  widget::PageView* view = viewer->pageView();
  view->setZoom(4.0);
  view->goToPage(1);
  view->horizontalScrollBar()->setValue(200);
  // The predicate returns false for every point, so no left press is free to start a pan.
  if (c.leftClaimed) view->pan()->setLeftPressFree([](QPoint) { return false; });
  const int x = view->horizontalScrollBar()->value();
  const int y = view->verticalScrollBar()->value();

  // The pointer moves 100 left and 150 up. A pan moves the scroll bars the opposite way, by +100
  // and +150, so the page follows the pointer.
  Drag(view->viewport(), QPoint(400, 400), QPoint(300, 250), c.button);
  if (c.pans) {
    EXPECT_EQ(view->horizontalScrollBar()->value(), x + 100);
    EXPECT_EQ(view->verticalScrollBar()->value(), y + 150);
  } else {
    EXPECT_EQ(view->horizontalScrollBar()->value(), x);
    EXPECT_EQ(view->verticalScrollBar()->value(), y);
  }
  // After the release the pan has ended and the cursor is the arrow again in every case.
  EXPECT_FALSE(view->pan()->isPanning());
  EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor) << "the hand goes with the release";

  // Dragged upwards past the top, the pages stop at their start.
  Drag(view->viewport(), QPoint(400, 100), QPoint(400, 600000), Qt::MiddleButton);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  EXPECT_EQ(viewer->currentPage(), 1);
}

// Each case gives a button, whether left presses are claimed, and whether a drag pans.
INSTANTIATE_TEST_SUITE_P(Buttons, DragToPan,
                         ::testing::Values(PanCase{"Middle", Qt::MiddleButton, false, true},
                                           PanCase{"MiddleWhereLeftIsClaimed", Qt::MiddleButton, true, true},
                                           PanCase{"LeftWhereFree", Qt::LeftButton, false, true},
                                           PanCase{"LeftWhereClaimed", Qt::LeftButton, true, false},
                                           PanCase{"Right", Qt::RightButton, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });
