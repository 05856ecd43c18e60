// The tool bar as a keyboard user and a typist meet it: the zoom box takes
// what is typed or refuses it, every tool is reachable without a mouse and
// says its key, and status texts never push tools off the bar.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QTimer>
#include <QWheelEvent>

#include "control/widget/find_popup.h"
#include "control/widget/refusal_tip.h"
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

// What is typed is taken as typed, decimals too, or refused: the box then
// shows the value in force again and a tip at the box says why.
TEST_F(ToolBar, ZoomBoxTakesTypedNumbersAsTypedAndRefusesTheRestSayingWhy) {
  for (const char* language : {"EN", "KO"}) {
    Open({.records = 200, .language = language});
    QComboBox* box = viewer->toolBar()->zoomBox();
    struct Case {
      const char* typed;
      double percent;  // the zoom afterwards; 0: refused, the 150 before stays
      const char* shown;
    };
    const Case cases[] = {
        {"60", 60, "60%"},    {"60%", 60, "60%"},      {"250 %", 250, "250%"},  {"10", 10, "10%"},
        {"800", 800, "800%"}, {"75.5", 75.5, "75.5%"}, {"75,5", 75.5, "75.5%"}, {"12.5%", 12.5, "12.5%"},
        {"5", 0, "150%"},     {"900", 0, "150%"},      {"800.5", 0, "150%"},    {"9.9", 0, "150%"},
        {"abc", 0, "150%"},   {"7a5", 0, "150%"},      {"75.55", 0, "150%"},    {"", 0, "150%"},
        {"%", 0, "150%"},     {"-50", 0, "150%"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + ": typed \"" + c.typed + "\"");
      viewer->pageView()->setZoom(1.5);
      QCoreApplication::processEvents();
      TypeIntoZoomBox(box, QString::fromUtf8(c.typed));
      EXPECT_NEAR(viewer->pageView()->zoom() * 100, c.percent ? c.percent : 150, 1e-9);
      EXPECT_EQ(box->currentText().toStdString(), c.shown) << "the box shows the zoom in force";
      const widget::RefusalTip* tip = widget::RefusalTip::Shown(box);
      if (c.percent) {
        EXPECT_EQ(tip, nullptr) << tip->text().toStdString();
        continue;
      }
      ASSERT_NE(tip, nullptr) << "a refusal says why";
      const QString why = tip->text();
      EXPECT_TRUE(why.contains(QStringLiteral("800"))) << why.toStdString() << ": the allowed range";
      EXPECT_TRUE(why.contains(QString::fromUtf8(c.typed))) << why.toStdString() << ": what was typed";
      EXPECT_EQ(HasHangul(why), std::string(language) == "KO") << why.toStdString();
    }
    viewer.reset();
  }
}

// The page box lets every digit be typed: 99 in a report of fewer pages is
// refused as 99, not taken as page 9.
TEST_F(ToolBar, PageBoxTakesTypedPagesAndRefusesTheRestSayingWhy) {
  for (const char* language : {"EN", "KO"}) {
    Open({.records = 1000, .language = language});
    const int pages = viewer->pageCount();
    ASSERT_GE(pages, 10);
    ASSERT_LT(pages, 99);
    QSpinBox* box = viewer->toolBar()->pageBox();
    struct Case {
      QString typed;
      int page;  // the page afterwards; 0: refused, page 3 stays
    };
    const Case cases[] = {
        {QStringLiteral("7"), 7},   {QString::number(pages), pages}, {QStringLiteral("1"), 1},
        {QStringLiteral("99"), 0},  {QString::number(pages + 1), 0}, {QStringLiteral("0"), 0},
        {QStringLiteral("abc"), 0}, {QStringLiteral("4x"), 0},       {QStringLiteral("-2"), 0},
        {QStringLiteral("2.5"), 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + ": typed \"" + c.typed.toStdString() + "\"");
      viewer->pageView()->goToPage(2);
      QCoreApplication::processEvents();
      ASSERT_EQ(viewer->currentPage(), 3);
      box->setFocus();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClicks(box, c.typed);
      EXPECT_EQ(box->text().toStdString(), c.typed.toStdString()) << "every key typed shows";
      QTest::keyClick(box, Qt::Key_Return);
      const int page = c.page ? c.page : 3;
      EXPECT_EQ(viewer->currentPage(), page);
      EXPECT_EQ(box->text().toStdString(), std::to_string(page)) << "the box shows the page in force";
      const widget::RefusalTip* tip = widget::RefusalTip::Shown(box);
      if (c.page) {
        EXPECT_EQ(tip, nullptr) << tip->text().toStdString();
        continue;
      }
      ASSERT_NE(tip, nullptr) << "a refusal says why";
      QTest::qWait(400);
      EXPECT_TRUE(tip->isVisible()) << "still there after Enter is let go";
      const QString why = tip->text();
      EXPECT_TRUE(why.contains(QString::number(pages))) << why.toStdString() << ": the pages there are";
      EXPECT_TRUE(why.contains(c.typed)) << why.toStdString() << ": what was typed";
      EXPECT_EQ(HasHangul(why), std::string(language) == "KO") << why.toStdString();
    }
    QTest::keyClicks(box, QStringLiteral("99"));
    QTest::keyClick(box, Qt::Key_Return);
    GrabToPng(viewer.get(), QStringLiteral("page-box-refused-%1").arg(QString::fromUtf8(language)));
    GrabToPng(widget::RefusalTip::Shown(box),
              QStringLiteral("page-box-refused-tip-%1").arg(QString::fromUtf8(language)));
    viewer.reset();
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
    // Stopping a search is reached while one runs, and disabled till then.
    if (!tool.onBar || tool.enabled == widget::ToolEnabled::ByOwner) continue;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->findStatus().contains(u'1'); }, 5000))
        << "the find's count reaches the status line: " << viewer->findStatus().toStdString();
    QCoreApplication::processEvents();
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

// A narrow bar moves tools into its overflow menu (»), which names each in
// full: the bar's short labels ("Aa", "Word") mean nothing in a menu.
TEST_F(ToolBar, TheOverflowMenuNamesEveryToolInFull) {
  for (const char* language : {"EN", "KO"}) {
    const auto lang =
        std::string(language) == "KO" ? engine::MessageLanguage::Korean : engine::MessageLanguage::English;
    for (const int width : {800, 560}) {
      SCOPED_TRACE(std::string(language) + " at " + std::to_string(width) + " px");
      Open({.records = 200, .language = language}, QSize(width, 600));
      widget::ViewerToolBar* bar = viewer->toolBar();
      QCoreApplication::processEvents();
      auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
      ASSERT_NE(overflow, nullptr);
      ASSERT_TRUE(overflow->isVisible()) << "the bar overflows at this width";
      ASSERT_NE(overflow->menu(), nullptr);
      int labelled = 0;
      for (const widget::ToolSpec& tool : widget::ToolTable()) {
        QAction* action = bar->action(tool.which);
        if (!tool.onBar || OnTheBar(bar, tool.which)) continue;
        ASSERT_TRUE(overflow->menu()->actions().contains(action)) << tool.objectName << " is in the overflow menu";
        // (A key that another command carries follows a tab.)
        EXPECT_EQ(action->text().section(u'\t', 0, 0).toStdString(), widget::ToolText(tool, lang).toStdString())
            << tool.objectName;
        if (tool.label.english) ++labelled;
      }
      EXPECT_GT(labelled, 0) << "a tool with a short label is among them";
      GrabToPng(viewer.get(), QStringLiteral("overflow-%1-%2").arg(QString::fromUtf8(language)).arg(width));
      // Shown open, for the eye.
      QTimer::singleShot(100, overflow->menu(), [menu = overflow->menu(), language, width] {
        GrabToPng(menu, QStringLiteral("overflow-menu-%1-%2").arg(QString::fromUtf8(language)).arg(width));
        menu->close();
      });
      overflow->click();
      viewer.reset();
    }
    // Wide, the bar's own buttons keep their short labels.
    Open({.records = 200, .language = language}, QSize(1600, 600));
    for (const ToolAction which :
         {ToolAction::MatchCase, ToolAction::WholeWord, ToolAction::FindResults, ToolAction::Highlight}) {
      auto* button = qobject_cast<QToolButton*>(viewer->toolBar()->widgetForAction(Action(which)));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->text().toStdString(), widget::ToolLabel(widget::Tool(which), lang).toStdString());
      EXPECT_NE(button->text(), widget::ToolText(widget::Tool(which), lang));
    }
    viewer.reset();
  }
}

// The stop tool, usable while a search runs, names its key, Esc, in its
// tip; and Esc does stop the search.
TEST_F(ToolBar, TheStopToolNamesEscAndEscStopsTheSearch) {
  for (const char* language : {"EN", "KO"}) {
    SCOPED_TRACE(language);
    Open({.records = 200000, .language = language}, QSize(1400, 700));
    QAction* stop = Action(ToolAction::CancelFind);
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(OnTheBar(viewer->toolBar(), ToolAction::CancelFind));
    EXPECT_FALSE(stop->isEnabled()) << "nothing to stop yet";
    const QString esc = QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText);
    EXPECT_TRUE(stop->toolTip().contains(esc)) << stop->toolTip().toStdString();
    EXPECT_EQ(HasHangul(stop->toolTip()), std::string(language) == "KO") << stop->toolTip().toStdString();
    viewer->toolBar()->findBox()->setText(QStringLiteral("no such text anywhere"));
    Trigger(ToolAction::FindNext);
    ASSERT_TRUE(viewer->isSearching());
    EXPECT_TRUE(stop->isEnabled());
    QTest::keyClick(viewer->pageView(), Qt::Key_Escape);
    EXPECT_FALSE(viewer->isSearching());
    EXPECT_FALSE(stop->isEnabled());
    viewer.reset();
  }
}
