// Command 126 opens the modeless customise dialog; a tool bar made in it gets
// a customise button labelled from the language pack that issues 126 again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "frame/command_action.h"
#include "frame/customize_dialog.h"
#include "frame/main_frame.h"
#include "frame/status_bar.h"
#include "frame/menu_bar.h"
#include "frame/user_tool_bar.h"
#include "tests/frame/frame_fixture.h"

namespace frametest {
namespace {

// Adds a helper that opens the customise dialog through command 126 and returns the dialog it
// made.
class Customize : public FrameTest {
 protected:
  CustomizeDialog* OpenDialog(CMainFrame& frame) {
    // Counting the dialogs first lets a test open a second one and still check that exactly one
    // more appeared.
    const int before = static_cast<int>(frame.findChildren<CustomizeDialog*>().size());
    EXPECT_TRUE(frame.OnCommand(126));
    const QList<CustomizeDialog*> dialogs = frame.findChildren<CustomizeDialog*>();
    EXPECT_EQ(dialogs.size(), before + 1);
    // The newest dialog is taken to be the last child found. The result is null when none exists,
    // so callers assert before using it.
    return dialogs.isEmpty() ? nullptr : dialogs.last();
  }
};

TEST_F(Customize, CommandOpensAModelessDialogWithTheMenusCommands) {
  auto frame = LoadedFrame();
  frame->show();
  CustomizeDialog* dialog = OpenDialog(*frame);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The categories are the fixture pack's menu titles, each listing its own menu's commands: 57665
  // under File and 57664 under Help. An index past the last category gives an empty list.
  EXPECT_EQ(dialog->Categories(), (QStringList{QStringLiteral("Fixture File"), QStringLiteral("Fixture Help")}));
  EXPECT_EQ(dialog->CommandsOf(0), QList<int>{57665});
  EXPECT_EQ(dialog->CommandsOf(1), QList<int>{57664});
  EXPECT_TRUE(dialog->CommandsOf(2).isEmpty());

  // Flags 0x000F: shadows, text labels and animations offered; no Help button.
  EXPECT_EQ(dialog->Flags(), 0x000Fu);
  EXPECT_NE(dialog->MenuShadowsOption(), nullptr);
  EXPECT_NE(dialog->TextLabelsOption(), nullptr);
  EXPECT_NE(dialog->MenuAnimationsOption(), nullptr);
  EXPECT_EQ(dialog->HelpButton(), nullptr);

  // The dialog is not kept: closing it deletes it.
  QPointer<CustomizeDialog> watch(dialog);
  dialog->close();
  // close only posts the deletion, so posted deferred deletes are run before the pointer is
  // checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
}

TEST_F(Customize, NewToolBarGetsTheLabelledCustomiseButton) {
  auto frame = LoadedFrame();
  frame->show();
  CustomizeDialog* dialog = OpenDialog(*frame);
  ASSERT_NE(dialog, nullptr);

  QToolBar* created = dialog->CreateToolBar(QStringLiteral("My reports"));
  auto* bar = qobject_cast<UserToolBar*>(created);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->windowTitle(), QStringLiteral("My reports"));
  // The new bar becomes the frame's one and only user bar.
  EXPECT_EQ(frame->UserToolBars(), QList<UserToolBar*>{bar});
  ASSERT_NE(bar->CustomizeButton(), nullptr);
  EXPECT_EQ(bar->CustomizeButton()->toolTip(), QStringLiteral("Fixture Customize"));
  EXPECT_EQ(bar->CustomizeAction()->text(), QStringLiteral("Fixture Customize"));
  // The customise action carries command 126, which is why triggering it opens another dialog
  // below.
  EXPECT_EQ(CommandIdOf(bar->CustomizeAction()), 126);

  // The label is looked up for each new bar.
  PackTexts edited;
  edited.customize = u"사용자 지정(&C)...";
  WritePack(m_pack, edited);
  // The second bar reads the edited pack while the first keeps its old label, so the text is taken
  // once, when each bar is made.
  auto* second = qobject_cast<UserToolBar*>(dialog->CreateToolBar(QStringLiteral("Second")));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->CustomizeAction()->text(), QStringLiteral("사용자 지정(&C)..."));
  EXPECT_EQ(bar->CustomizeAction()->text(), QStringLiteral("Fixture Customize"));

  // The button issues 126 again: another dialog.
  const auto before = frame->findChildren<CustomizeDialog*>().size();
  bar->CustomizeAction()->trigger();
  EXPECT_EQ(frame->findChildren<CustomizeDialog*>().size(), before + 1);
}

TEST_F(Customize, OnlyTheMenusCommandsGoOnAUserToolBar) {
  auto frame = LoadedFrame();
  CustomizeDialog* dialog = OpenDialog(*frame);
  ASSERT_NE(dialog, nullptr);
  QToolBar* bar = dialog->CreateToolBar(QStringLiteral("Bar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(dialog->AddCommandToToolBar(57664, bar));
  EXPECT_TRUE(dialog->AddCommandToToolBar(57665, bar));
  // Adding a command that is already on the bar returns true but leaves a single copy.
  EXPECT_TRUE(dialog->AddCommandToToolBar(57664, bar));  // not doubled
  // 57600 is not on the menus, and the menu bar is not a user bar, so both additions are refused.
  EXPECT_FALSE(dialog->AddCommandToToolBar(57600, bar));
  EXPECT_FALSE(dialog->AddCommandToToolBar(57664, frame->GetMenuBar()));
  auto* userBar = qobject_cast<UserToolBar*>(bar);
  EXPECT_EQ(userBar->CommandIds(), (QList<int>{57664, 57665}));
  // The customise button stays last.
  const QList<QAction*> actions = bar->actions();
  ASSERT_FALSE(actions.isEmpty());
  // The customise button's action stays last, even after commands are added in front of it.
  EXPECT_EQ(bar->widgetForAction(actions.last()), userBar->CustomizeButton());
}

TEST_F(Customize, DialogGoesWithTheFrame) {
  auto frame = LoadedFrame();
  frame->show();
  QPointer<CustomizeDialog> dialog(OpenDialog(*frame));
  ASSERT_FALSE(dialog.isNull());
  frame->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The frame's close may delete the dialog or only hide it; either outcome passes.
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

TEST_F(Customize, HoveringAUserBarsButtonShowsItsPrompt) {
  auto frame = LoadedFrame();
  frame->show();
  auto* bar = qobject_cast<UserToolBar*>(frame->OnToolbarCreateNew(QStringLiteral("Bar")));
  ASSERT_NE(bar, nullptr);
  bar->AddCommand(frame->CommandAction(57665));
  QApplication::processEvents();
  QWidget* button = bar->widgetForAction(frame->CommandAction(57665));
  ASSERT_NE(button, nullptr);
  // Sends enter and leave events straight to the button instead of moving the mouse. Enter shows
  // the command's prompt in pane 0, and leave brings back the idle text, newline included.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), QStringLiteral("Fixture Exit prompt"));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), QStringLiteral("Fixture idle\nsecond line"));
}

TEST_F(Customize, ToolBarListHidesUserBarsButNeverTheMenuBar) {
  auto frame = LoadedFrame();
  frame->show();
  CustomizeDialog* dialog = OpenDialog(*frame);
  ASSERT_NE(dialog, nullptr);
  QToolBar* bar = dialog->CreateToolBar(QStringLiteral("Hideable"));
  ASSERT_NE(bar, nullptr);
  auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ToolBars"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  // The menu bar is listed under its Korean resource name and is not checkable, so it cannot be
  // hidden, while a user bar can.
  QListWidgetItem* menuItem = list->findItems(QStringLiteral("메뉴 모음"), Qt::MatchExactly).value(0);
  QListWidgetItem* barItem = list->findItems(QStringLiteral("Hideable"), Qt::MatchExactly).value(0);
  ASSERT_NE(menuItem, nullptr);
  ASSERT_NE(barItem, nullptr);
  EXPECT_FALSE(menuItem->flags().testFlag(Qt::ItemIsUserCheckable));
  EXPECT_TRUE(barItem->flags().testFlag(Qt::ItemIsUserCheckable));
  // Unchecking hides the bar and checking shows it again, each taking effect at once.
  barItem->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(bar->isVisible());
  barItem->setCheckState(Qt::Checked);
  EXPECT_TRUE(bar->isVisible());
}

TEST_F(Customize, NoBarWithoutAName) {
  auto frame = LoadedFrame();
  // A name made only of blanks makes no bar and returns null.
  EXPECT_EQ(frame->OnToolbarCreateNew(QStringLiteral("   ")), nullptr);
  EXPECT_TRUE(frame->UserToolBars().isEmpty());
}

TEST_F(Customize, TextLabelsOptionReachesTheUsersBars) {
  auto frame = LoadedFrame();
  CustomizeDialog* dialog = OpenDialog(*frame);
  ASSERT_NE(dialog, nullptr);
  auto* bar = qobject_cast<UserToolBar*>(dialog->CreateToolBar(QStringLiteral("Bar")));
  ASSERT_NE(bar, nullptr);
  // User bars start out text only. Clearing the option switches them to follow the style, and the
  // frame records the option as off.
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextOnly);
  dialog->TextLabelsOption()->setChecked(false);
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonFollowStyle);
  EXPECT_FALSE(frame->ToolBarTextLabels());
}

}  // namespace
}  // namespace frametest
