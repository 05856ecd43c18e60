// Alt with a letter in the report control, inside the console's frame: the
// control's command runs, and the menu bar does not take the Alt for a lone
// one and drop a menu open (after which the next typed keys would go to the
// menu, and an "x" would close the window). Ctrl+C, also a frame
// accelerator, copies with the control.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "control/widget/page_view.h"
#include "control/widget/tool_table.h"
#include "control/widget/viewer_tool_bar.h"
#include "tests/frame/frame_with_control.h"

namespace frametest {
namespace {

using widget::ToolAction;

// Notes every menu of the bar that opens, and closes it at once.
class OpenedMenus {
 public:
  explicit OpenedMenus(frame::MenuBar* bar) {
    for (int i = 0; i < bar->ButtonCount(); ++i) {
      QMenu* menu = bar->Menu(i);
      QObject::connect(menu, &QMenu::aboutToShow, menu, [this, i, menu] {
        opened.append(i);
        QTimer::singleShot(10, menu, [menu] { menu->close(); });
      });
    }
  }
  QList<int> opened;
};

// Qt's warnings, caught while the test runs: two commands on one key say so.
class Warnings {
 public:
  Warnings() { m_previous = qInstallMessageHandler(&Warnings::Catch); }
  ~Warnings() { qInstallMessageHandler(m_previous); }
  static QStringList& Caught() {
    static QStringList caught;
    return caught;
  }

 private:
  static void Catch(QtMsgType, const QMessageLogContext&, const QString& message) { Caught().append(message); }
  QtMessageHandler m_previous;
};

class ControlAltKeys : public FrameWithControl, public ::testing::WithParamInterface<const char*> {};

TEST_P(ControlAltKeys, AltWithALetterInTheFindBoxRunsTheOptionAndOpensNoMenu) {
  ASSERT_NO_FATAL_FAILURE(Show(GetParam()));
  widget::ViewerToolBar* toolBar = m_viewer->toolBar();
  QLineEdit* findBox = toolBar->findBox();
  findBox->setFocus();
  QTest::keyClicks(findBox, QStringLiteral("Item"));
  ASSERT_TRUE(findBox->hasFocus());
  OpenedMenus menus(m_frame->GetMenuBar());
  Warnings::Caught().clear();
  const Warnings warnings;

  struct Case {
    Qt::Key letter;
    ToolAction option;
    bool altLetGoFirst;  // Alt released before the letter, as hurried hands do
  };
  const Case cases[] = {
      {Qt::Key_W, ToolAction::WholeWord, false}, {Qt::Key_W, ToolAction::WholeWord, true},
      {Qt::Key_C, ToolAction::MatchCase, false}, {Qt::Key_C, ToolAction::MatchCase, true},
      {Qt::Key_M, ToolAction::Highlight, false}, {Qt::Key_M, ToolAction::Highlight, true},
  };
  for (const Case& c : cases) {
    const char* name = widget::Tool(c.option).objectName;
    SCOPED_TRACE(std::string(name) + (c.altLetGoFirst ? ", Alt let go first" : ""));
    QAction* option = toolBar->action(c.option);
    const bool before = option->isChecked();
    QTest::keyPress(findBox, Qt::Key_Alt);
    QTest::keyPress(findBox, c.letter, Qt::AltModifier);
    if (c.altLetGoFirst) {
      QTest::keyRelease(findBox, Qt::Key_Alt);
      QTest::keyRelease(findBox, c.letter);
    } else {
      QTest::keyRelease(findBox, c.letter, Qt::AltModifier);
    }
    QTest::qWait(150);
    EXPECT_NE(option->isChecked(), before) << "the key ran its command";
    EXPECT_TRUE(menus.opened.isEmpty()) << "menu " << menus.opened.value(0) << " dropped open";
    menus.opened.clear();
    EXPECT_TRUE(findBox->hasFocus());
    EXPECT_EQ(findBox->text().toStdString(), "Item") << "the letter typed nothing";
  }
  EXPECT_EQ(Warnings::Caught().filter(QStringLiteral("Ambiguous")), QStringList());

  // Alt alone still opens the first menu.
  QTest::keyClick(findBox, Qt::Key_Alt);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !menus.opened.isEmpty(); }, 3000));
  EXPECT_EQ(menus.opened, QList<int>{0});
}

TEST_P(ControlAltKeys, CtrlCCopiesTheRowsThoughTheFrameHasItAsAnAccelerator) {
  ASSERT_NO_FATAL_FAILURE(Show(GetParam()));
  widget::PageView* view = m_viewer->pageView();
  view->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  Warnings::Caught().clear();
  const Warnings warnings;
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text() != QStringLiteral("before"); }, 10000));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Item-00000")))
      << QGuiApplication::clipboard()->text().left(80).toStdString();
  EXPECT_EQ(Warnings::Caught().filter(QStringLiteral("Ambiguous")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Consoles, ControlAltKeys, ::testing::Values("KO", "EN"));

}  // namespace
}  // namespace frametest
