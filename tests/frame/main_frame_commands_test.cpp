// Commands reach their handlers: menu items and the New/Open accelerators go
// to the application object; the other accelerators of table 128 do nothing.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QLabel>

#include "frame/command_action.h"
#include "frame/main_frame.h"
#include "frame/menu_bar.h"
#include "frame/reports_doc.h"
#include "tests/frame/frame_fixture.h"

namespace frametest {
namespace {

class FrameCommands : public FrameTest {
 protected:
  std::unique_ptr<CMainFrame> RecordingFrame() {
    auto frame = LoadedFrame();
    // The router records each id in order and reports it handled, so tests compare m_routed with
    // what should have reached the application.
    frame->SetCommandRouter([this](int id) {
      m_routed.append(id);
      return true;
    });
    return frame;
  }
  QList<int> m_routed;
};

// Returns the first action in menu whose command id is id, or null when none has it.
QAction* ActionOf(QMenu* menu, int id) {
  for (QAction* action : menu->actions()) {
    if (CommandIdOf(action) == id) return action;
  }
  return nullptr;
}

TEST_F(FrameCommands, MenuItemsCarryTheirIdsAndRouteToTheApplication) {
  auto frame = RecordingFrame();
  QAction* exit = ActionOf(frame->GetMenuBar()->Menu(0), 57665);
  QAction* about = ActionOf(frame->GetMenuBar()->Menu(1), 57664);
  ASSERT_NE(exit, nullptr);
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(exit->isEnabled());
  EXPECT_TRUE(about->isEnabled());
  about->trigger();
  exit->trigger();
  // Shows that the ids arrive in trigger order, About before Exit.
  EXPECT_EQ(m_routed, (QList<int>{57664, 57665}));
}

struct AcceleratorCase {
  QKeyCombination keys;
  int id;
  bool acts;
};

class AcceleratorTest : public FrameCommands, public ::testing::WithParamInterface<AcceleratorCase> {};

// For each accelerator of table 128, the command's action holds the shortcut and is enabled only
// for New and Open. A key click on the focused view then reaches the router only for those.
TEST_P(AcceleratorTest, OnlyNewAndOpenAct) {
  auto frame = RecordingFrame();
  frame->show();
  QApplication::setActiveWindow(frame.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  // The shortcut is typed into the view, so it is dispatched inside the active frame.
  frame->View()->setFocus();

  const AcceleratorCase& c = GetParam();
  QAction* action = frame->CommandAction(c.id);
  ASSERT_NE(action, nullptr);
  // CTRL+Z and ALT+Backspace both name 57643, so that action must hold both shortcuts.
  EXPECT_TRUE(action->shortcuts().contains(QKeySequence(c.keys)));
  EXPECT_EQ(action->isEnabled(), c.acts);

  QTest::keyClick(frame->View(), c.keys.key(), c.keys.keyboardModifiers());
  EXPECT_EQ(m_routed, c.acts ? QList<int>{c.id} : QList<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table128, AcceleratorTest,
    ::testing::Values(AcceleratorCase{Qt::CTRL | Qt::Key_N, 57600, true},
                      AcceleratorCase{Qt::CTRL | Qt::Key_O, 57601, true},
                      AcceleratorCase{Qt::CTRL | Qt::Key_S, 57603, false},
                      AcceleratorCase{Qt::CTRL | Qt::Key_Z, 57643, false},
                      AcceleratorCase{Qt::ALT | Qt::Key_Backspace, 57643, false},
                      AcceleratorCase{Qt::SHIFT | Qt::Key_Delete, 57635, false},
                      AcceleratorCase{Qt::CTRL | Qt::Key_C, 57634, false},
                      AcceleratorCase{Qt::SHIFT | Qt::Key_Insert, 57637, false},
                      AcceleratorCase{QKeyCombination(Qt::Key_F6), 57680, false},
                      AcceleratorCase{Qt::SHIFT | Qt::Key_F6, 57681, false}),
    [](const ::testing::TestParamInfo<AcceleratorCase>& info) {
      // Builds a test name from the shortcut and id. For example, Ctrl+N and 57600 become
      // CtrlN_57600, since gtest accepts only letters, digits and underscores. The two cases with
      // 57643 differ in their keys, so their names stay distinct.
      std::string name = QKeySequence(info.param.keys).toString().toStdString();
      std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
      return name + "_" + std::to_string(info.param.id);
    });

// Any action with command 126 has no shortcut, and no menu of the bar holds it, so that command is
// reached only through OnCommand.
TEST_F(FrameCommands, NoMenuItemOrAcceleratorCarriesTheCustomiseCommand) {
  auto frame = RecordingFrame();
  for (QAction* action : frame->findChildren<QAction*>()) {
    if (CommandIdOf(action) == 126) {
      EXPECT_TRUE(action->shortcuts().isEmpty());
    }
  }
  for (int i = 0; i < frame->GetMenuBar()->ButtonCount(); ++i) {
    EXPECT_EQ(ActionOf(frame->GetMenuBar()->Menu(i), 126), nullptr);
  }
}

// Swaps in a router that handles only 57600, by renewing the document. Running the command must
// reset the document while leaving the frame's view, its label and its caption as they were.
TEST_F(FrameCommands, NewLeavesTheViewAndTheShownReportUntouched) {
  auto frame = RecordingFrame();
  CReportsDoc document;
  // The document is made new once first, so the second call through the command must clear the
  // modified flag set below.
  ASSERT_TRUE(document.OnNewDocument());
  frame->SetCommandRouter([&](int id) { return id == 57600 && document.OnNewDocument(); });
  frame->show();
  QWidget* view = frame->View();
  auto* report = view->findChild<QLabel*>(QStringLiteral("ReportContent"));
  ASSERT_NE(report, nullptr);
  const QString caption = frame->windowTitle();
  document.SetModifiedFlag(true);

  EXPECT_TRUE(frame->OnCommand(57600));
  EXPECT_EQ(frame->View(), view);
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("ReportContent")), report);
  EXPECT_EQ(report->text(), QStringLiteral("Report page 1"));
  EXPECT_FALSE(document.IsModified());
  EXPECT_TRUE(document.PathName().isEmpty());
  // The caption never follows the document.
  EXPECT_EQ(frame->windowTitle(), caption);
}

}  // namespace
}  // namespace frametest
