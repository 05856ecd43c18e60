// The tool bar as a keyboard user and a typist meet it: the zoom box takes
// what is typed or refuses it, every tool is reachable without a mouse and
// says its key, and status texts never push tools off the bar.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "control/widget/find_popup.h"
#include "control/widget/tool_table.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

namespace {

// A tool that does not fit the bar moves to its overflow menu and is no
// longer visible on the bar.
bool OnTheBar(widget::ViewerToolBar* bar, ToolAction which) {
  QWidget* button = bar->widgetForAction(bar->action(which));
  return button != nullptr && button->isVisible();
}

void TypeIntoZoomBox(QComboBox* box, const QString& text) {
  box->lineEdit()->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(box->lineEdit(), text);
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

}  // namespace

class ToolBar : public ViewerFixture {};

TEST_F(ToolBar, ZoomBoxTakesTypedNumbersAsTypedAndRefusesTheRest) {
  Open({.records = 200});
  QComboBox* box = viewer->toolBar()->zoomBox();
  struct Case {
    const char* typed;
    int percent;  // the zoom afterwards; the one before is 150
  };
  const Case cases[] = {
      {"60", 60},  {"60%", 60},  {"250 %", 250}, {"10", 10},  {"800", 800},
      {"5", 150},  {"900", 150}, {"abc", 150},   {"", 150},   {"%", 150},
  };
  for (const Case& c : cases) {
    viewer->pageView()->setZoom(1.5);
    QCoreApplication::processEvents();
    TypeIntoZoomBox(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(viewer->zoomPercent(), c.percent) << "typed \"" << c.typed << "\"";
    EXPECT_EQ(box->currentText(), QStringLiteral("%1%").arg(c.percent))
        << "typed \"" << c.typed << "\": the box shows the zoom in force";
  }
}

TEST_F(ToolBar, ZoomListOffersTheFitModesAndNeedsNoScrolling) {
  Open({.records = 200});
  QComboBox* box = viewer->toolBar()->zoomBox();
  EXPECT_LE(box->count(), box->maxVisibleItems()) << "the whole list shows at once";
  viewer->pageView()->setZoom(2.0);
  struct Case {
    int index;
    const char* fit;
  };
  for (const Case& c : {Case{0, "frame"}, Case{1, "width"}, Case{0, "frame"}}) {
    box->setCurrentIndex(c.index);
    emit box->activated(c.index);
    EXPECT_EQ(viewer->fitModeName(), QString::fromUtf8(c.fit)) << box->itemText(c.index).toStdString();
  }
  EXPECT_EQ(box->itemText(0), QStringLiteral("Fit to frame"));
  const int hundred = box->findText(QStringLiteral("100%"));
  ASSERT_GE(hundred, 0);
  emit box->activated(hundred);
  EXPECT_EQ(viewer->zoomPercent(), 100);
  EXPECT_EQ(viewer->fitModeName(), QStringLiteral("none"));
}

TEST_F(ToolBar, TabReachesEveryToolAndEachToolTipNamesItsKey) {
  Open({.records = 200}, QSize(1400, 700));
  widget::ViewerToolBar* bar = viewer->toolBar();
  viewer->pageView()->goToPage(2);  // on a middle page every paging tool is usable
  QSet<QWidget*> reached;
  viewer->toolBar()->findBox()->setFocus();
  QApplication::processEvents();
  for (int i = 0; i < 60; ++i) {
    reached.insert(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (const widget::ToolSpec& tool : widget::ToolTable()) {
    QAction* action = bar->action(tool.which);
    if (!tool.keys.isEmpty()) {
      EXPECT_TRUE(action->toolTip().contains(tool.keys.first().toString(QKeySequence::NativeText)))
          << tool.objectName << ": " << action->toolTip().toStdString();
    }
    if (!tool.onBar) continue;
    EXPECT_TRUE(reached.contains(bar->widgetForAction(action))) << tool.objectName << " is reached with Tab";
  }
  EXPECT_TRUE(reached.contains(bar->zoomBox()->lineEdit()) || reached.contains(bar->zoomBox()));
  EXPECT_TRUE(reached.contains(viewer->pageView())) << "and the pages themselves";
}

TEST_F(ToolBar, KeysResetTheZoomAndPageWithSpace) {
  Open({.records = 1000});
  widget::PageView* view = viewer->pageView();
  view->setZoom(1.0);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(viewer->zoomPercent(), 125);
  QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(viewer->zoomPercent(), 100) << "Ctrl+0 is 100 %";
  EXPECT_EQ(viewer->fitModeName(), QStringLiteral("none"));

  QScrollBar* bar = view->verticalScrollBar();
  const int top = bar->value();
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(bar->value(), top + bar->pageStep()) << "Space: a screen down";
  QTest::keyClick(view, Qt::Key_Space);
  QTest::keyClick(view, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(bar->value(), top + bar->pageStep()) << "Shift+Space: a screen up";
}

TEST_F(ToolBar, CtrlWheelZoomsAroundThePointer) {
  Open({.records = 1000});
  widget::PageView* view = viewer->pageView();
  view->setZoom(1.0);
  view->goToPage(3);
  QCoreApplication::processEvents();
  // Where a pointer spot lies in the pages, as a fraction of a page height
  // down from the first page's top (12 px margin, 12 px gap).
  const auto placeUnder = [&](QPoint at) {
    const double page = view->document()->pageSizePoints().height() * view->zoom() * view->logicalDpiY() / 72.0;
    return (view->verticalScrollBar()->value() + at.y() - 12) / (std::round(page) + 12);
  };
  for (const QPoint at : {QPoint(200, 100), QPoint(300, 600)}) {
    const double before = placeUnder(at);
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(viewer->zoomPercent(), at.y() == 100 ? 125 : 150);
    EXPECT_NEAR(placeUnder(at), before, 0.005) << "the spot under the pointer stays under it";
  }
}

// Status texts (find here; export the same way) go to the status line,
// elided, with the whole text in its tool tip; the bar keeps every tool
// where it was.
TEST_F(ToolBar, StatusTextsLeaveEveryToolOnTheBar) {
  for (const char* language : {"EN", "KO"}) {
    Open({.records = 300, .language = language}, QSize(1100, 600));
    widget::ViewerToolBar* bar = viewer->toolBar();
    QCoreApplication::processEvents();
    ASSERT_TRUE(OnTheBar(bar, ToolAction::Print)) << language;
    ASSERT_TRUE(OnTheBar(bar, ToolAction::Export)) << language;
    const QRect exportPlace = bar->widgetForAction(bar->action(ToolAction::Export))->geometry();
    viewer->pageView()->goToPage(viewer->pageCount() - 1);
    bar->findBox()->setText(QStringLiteral("Item-00003"));
    Trigger(ToolAction::FindNext);
    ASSERT_TRUE(WaitUntilSearched(viewer.get()));
    for (int i = 0; i < 200 && !viewer->findStatus().contains(u'1'); ++i) QTest::qWait(25);
    QCoreApplication::processEvents();
    ASSERT_FALSE(viewer->findStatus().isEmpty());
    EXPECT_TRUE(OnTheBar(bar, ToolAction::Print)) << language;
    EXPECT_TRUE(OnTheBar(bar, ToolAction::Export)) << language;
    EXPECT_EQ(bar->widgetForAction(bar->action(ToolAction::Export))->geometry(), exportPlace) << language;
    auto* message = viewer->findChild<QLabel*>(QStringLiteral("statusMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->toolTip(), viewer->findStatus());
    EXPECT_LE(message->fontMetrics().horizontalAdvance(message->text()), message->contentsRect().width() + 1)
        << "the shown text fits: " << message->text().toStdString();
    GrabToPng(viewer.get(), QStringLiteral("toolbar-with-status-%1").arg(QString::fromUtf8(language)));
    viewer.reset();
  }
}

// A bar too narrow for the find box hides it in the overflow; Ctrl+F then
// drops a find field down under the bar, so typing is never swallowed.
TEST_F(ToolBar, CtrlFShowsAFindFieldEvenWhenTheBarIsNarrow) {
  for (const char* language : {"EN", "KO"}) {
    Open({.records = 1200, .language = language}, QSize(360, 500));
    widget::ViewerToolBar* bar = viewer->toolBar();
    QCoreApplication::processEvents();
    ASSERT_FALSE(bar->findBox()->isVisible()) << "the box is in the overflow at this width";

    QTest::keyClick(viewer->pageView(), Qt::Key_F, Qt::ControlModifier);
    widget::FindPopup* popup = bar->findPopup();
    ASSERT_TRUE(popup->isVisible()) << language;
    QLineEdit* field = popup->field();
    EXPECT_EQ(field->placeholderText(), bar->findBox()->placeholderText());
    QTest::keyClicks(field, QStringLiteral("Item-00900"));
    EXPECT_EQ(bar->findBox()->text(), QStringLiteral("Item-00900")) << "one text for both";
    GrabToPng(popup, QStringLiteral("find-popup-%1").arg(QString::fromUtf8(language)));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(WaitUntilSearched(viewer.get()));
    EXPECT_EQ(viewer->findPosition(), 900) << language;

    // Esc closes the field first and keeps the match; the next Esc is the viewer's.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(viewer->findPosition(), 900);

    // Wide again, Ctrl+F goes to the box on the bar.
    viewer->resize(1200, 500);
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->findBox()->isVisible());
    QTest::keyClick(viewer->pageView(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(bar->findBox()->hasFocus());
    viewer.reset();
  }
}
