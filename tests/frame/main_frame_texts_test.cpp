// Every language-following text of the frame comes from the language pack, at
// the moment the frame applies it; everything else from the resources.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "frame/command_action.h"
#include "frame/main_frame.h"
#include "frame/menu_bar.h"
#include "frame/status_bar.h"
#include "tests/frame/frame_fixture.h"

namespace frametest {
namespace {

// The text the frame shows for every pack-bound text when the pack file is missing.
const QString kNoPack = QStringLiteral("No Language Pack!!");

// Opens a menu the way the user does (without blocking) and returns its item texts.
QStringList OpenMenuTexts(QMenu* menu) {
  // popup returns at once, unlike exec. The item texts are read after it because the frame applies
  // pack texts as a menu opens, which the edited-pack test relies on.
  menu->popup(QPoint(10, 10));
  QStringList texts;
  for (QAction* action : menu->actions()) texts.append(action->text());
  menu->hide();
  return texts;
}

// Returns the first action in menu with command id id, or null.
QAction* ActionOf(QMenu* menu, int id) {
  for (QAction* action : menu->actions()) {
    if (CommandIdOf(action) == id) return action;
  }
  return nullptr;
}

using FrameTexts = FrameTest;

// With the default fixture pack, the caption, both menu titles, the single item of each menu and
// the three prompts all match the pack's texts.
TEST_F(FrameTexts, CaptionTitlesItemsAndPromptsComeFromThePack) {
  const PackTexts pack;
  auto frame = LoadedFrame();
  MenuBar* menuBar = frame->GetMenuBar();
  ASSERT_NE(menuBar, nullptr);

  EXPECT_EQ(frame->windowTitle(), Q(pack.caption));
  ASSERT_EQ(menuBar->ButtonCount(), 2);
  EXPECT_EQ(menuBar->ButtonText(0), Q(pack.fileTitle));
  EXPECT_EQ(menuBar->ButtonText(1), Q(pack.helpTitle));

  EXPECT_EQ(OpenMenuTexts(menuBar->Menu(0)), QStringList{Q(pack.exitItem)});
  EXPECT_EQ(OpenMenuTexts(menuBar->Menu(1)), QStringList{Q(pack.aboutItem)});

  // The idle prompt whole, its escaped line break turned into a line feed.
  const QString idle = QStringLiteral("Fixture idle\nsecond line");
  // 57345 is the idle prompt, written to the pack as AFX_IDS_IDLEMESSAGE; 57664 and 57665 are the
  // About and Exit commands.
  EXPECT_EQ(frame->GetMessageString(57345), idle);
  EXPECT_EQ(frame->GetMessageString(57664), Q(pack.aboutPrompt));
  EXPECT_EQ(frame->GetMessageString(57665), Q(pack.exitPrompt));
  // A loaded frame starts with the idle prompt in the message pane.
  EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), idle);
}

// Assistive technology reads every pane by a name: the message pane by its
// message on one line, each indicator by what it shows while its lock is on.
TEST_F(FrameTexts, EveryStatusPaneHasAName) {
  // The message pane's accessible name puts its lines on one line: "Fixture idle\nsecond line"
  // becomes "Fixture idle second line". It follows SetPaneText.
  auto frame = LoadedFrame();
  StatusBar* bar = frame->GetStatusBar();
  QWidget* message = bar->findChild<QWidget*>(QStringLiteral("MessagePane"));
  ASSERT_NE(message, nullptr);
  QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(message);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->role(), QAccessible::StaticText);
  EXPECT_EQ(pane->text(QAccessible::Name), QStringLiteral("Fixture idle second line"));
  bar->SetPaneText(0, QStringLiteral("Fixture About prompt"));
  EXPECT_EQ(pane->text(QAccessible::Name), QStringLiteral("Fixture About prompt"));
  QStringList names;
  for (int i = 1; i < bar->PaneCount(); ++i) {
    // Indicator widgets are found by an object name built from their pane id, for example
    // Indicator59137. Their names must be CAP, NUM and SCRL even while the panes show nothing.
    QWidget* indicator = bar->findChild<QWidget*>(QStringLiteral("Indicator%1").arg(bar->PaneId(i)));
    ASSERT_NE(indicator, nullptr);
    names << QAccessible::queryAccessibleInterface(indicator)->text(QAccessible::Name);
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")}));
}

// Prompts not bound to the pack come from the resources. 59137, an indicator id, yields CAP, and
// an id with no entry, 4242, yields an empty string.
TEST_F(FrameTexts, OtherPromptsComeFromTheStringTableUpToTheFirstLineFeed) {
  auto frame = LoadedFrame();
  EXPECT_EQ(frame->GetMessageString(57600), QStringLiteral("새 문서를 만듭니다."));
  EXPECT_EQ(frame->GetMessageString(61184), QStringLiteral("창 크기를 변경합니다."));
  EXPECT_EQ(frame->GetMessageString(59137), QStringLiteral("CAP"));
  EXPECT_TRUE(frame->GetMessageString(4242).isEmpty());
}

TEST_F(FrameTexts, WithoutLanguagePackEveryBoundTextIsTheFallback) {
  // A pack path under a folder that does not exist. Every pack-bound text becomes kNoPack, while
  // resource texts are unaffected.
  UseLanguagePack(m_dir.path() / "missing" / "Console.eng");
  auto frame = LoadedFrame();
  MenuBar* menuBar = frame->GetMenuBar();
  EXPECT_EQ(frame->windowTitle(), kNoPack);
  EXPECT_EQ(menuBar->ButtonText(0), kNoPack);
  EXPECT_EQ(menuBar->ButtonText(1), kNoPack);
  EXPECT_EQ(OpenMenuTexts(menuBar->Menu(0)), QStringList{kNoPack});
  EXPECT_EQ(OpenMenuTexts(menuBar->Menu(1)), QStringList{kNoPack});
  for (int id : {57345, 57664, 57665}) EXPECT_EQ(frame->GetMessageString(id), kNoPack) << id;
  EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), kNoPack);
  // Resource texts stay.
  EXPECT_EQ(frame->GetMessageString(61185), QStringLiteral("창 위치를 변경합니다."));
}

// The pack is rewritten after loading. Menu items and prompts are looked up again when next used,
// while the caption and both menu titles were set at load and keep the first pack's texts.
TEST_F(FrameTexts, EditedPackShowsAtTheNextUpdateButNotInCaptionOrTitles) {
  const PackTexts before;
  auto frame = LoadedFrame();
  MenuBar* menuBar = frame->GetMenuBar();
  EXPECT_EQ(OpenMenuTexts(menuBar->Menu(1)), QStringList{Q(before.aboutItem)});

  PackTexts after;
  after.caption = u"Edited caption";
  after.fileTitle = u"Edited File";
  after.helpTitle = u"Edited Help";
  after.aboutItem = u"정보 편집됨";
  after.exitItem = u"Edited Exit";
  after.idle = u"Edited idle";
  after.aboutPrompt = u"Edited About prompt";
  after.exitPrompt = u"Edited Exit prompt";
  WritePack(m_pack, after);

  EXPECT_EQ(OpenMenuTexts(menuBar->Menu(1)), QStringList{Q(after.aboutItem)});
  EXPECT_EQ(OpenMenuTexts(menuBar->Menu(0)), QStringList{Q(after.exitItem)});
  EXPECT_EQ(frame->GetMessageString(57345), Q(after.idle));
  EXPECT_EQ(frame->GetMessageString(57664), Q(after.aboutPrompt));
  EXPECT_EQ(frame->GetMessageString(57665), Q(after.exitPrompt));
  // Set once: they keep the texts of the start.
  EXPECT_EQ(frame->windowTitle(), Q(before.caption));
  EXPECT_EQ(menuBar->ButtonText(0), Q(before.fileTitle));
  EXPECT_EQ(menuBar->ButtonText(1), Q(before.helpTitle));
}

// Hovering is driven with setActiveAction on a menu opened without blocking. Clearing the active
// action and setting it again makes a fresh hover, so the rewritten prompt is read.
TEST_F(FrameTexts, HoveredItemShowsItsPromptAndClosingTheMenuBringsBackIdle) {
  auto frame = LoadedFrame();
  frame->show();
  StatusBar* statusBar = frame->GetStatusBar();
  QMenu* help = frame->GetMenuBar()->Menu(1);
  help->popup(QPoint(20, 20));
  QAction* about = ActionOf(help, 57664);
  ASSERT_NE(about, nullptr);
  help->setActiveAction(about);
  EXPECT_EQ(statusBar->GetPaneText(0), QStringLiteral("Fixture About prompt"));

  // Asked anew at every request: an edit shows at the next hover.
  PackTexts edited;
  edited.aboutPrompt = u"Second About prompt";
  WritePack(m_pack, edited);
  help->setActiveAction(nullptr);
  help->setActiveAction(about);
  EXPECT_EQ(statusBar->GetPaneText(0), QStringLiteral("Second About prompt"));

  help->hide();
  // Hiding the menu puts the idle prompt back, with its line feed.
  EXPECT_EQ(statusBar->GetPaneText(0), QStringLiteral("Fixture idle\nsecond line"));
}

// A status tip built by CommandStatusTip shows that command's prompt. An empty tip, or a command
// with no prompt such as 4242, brings back the idle prompt rather than leaving the pane empty.
TEST_F(FrameTexts, EmptyStatusTipMeansIdlePrompt) {
  auto frame = LoadedFrame();
  StatusBar* statusBar = frame->GetStatusBar();
  QStatusTipEvent prompt(CommandStatusTip(57665));
  QApplication::sendEvent(frame.get(), &prompt);
  EXPECT_EQ(statusBar->GetPaneText(0), QStringLiteral("Fixture Exit prompt"));
  QStatusTipEvent empty{QString()};
  QApplication::sendEvent(frame.get(), &empty);
  EXPECT_EQ(statusBar->GetPaneText(0), QStringLiteral("Fixture idle\nsecond line"));
  // A command without a prompt of its own leaves the idle prompt, not an empty pane.
  QStatusTipEvent silent(CommandStatusTip(4242));
  QApplication::sendEvent(frame.get(), &silent);
  EXPECT_EQ(statusBar->GetPaneText(0), QStringLiteral("Fixture idle\nsecond line"));
}

// Panes are the message pane (id 0) followed by the Caps, Num and Scroll indicators, 59137 to
// 59139.
TEST_F(FrameTexts, StatusBarHasMessagePaneThenLockIndicators) {
  auto frame = LoadedFrame();
  StatusBar* statusBar = frame->GetStatusBar();
  ASSERT_EQ(statusBar->PaneCount(), 4);
  EXPECT_EQ(statusBar->PaneId(0), 0);
  EXPECT_EQ(statusBar->PaneId(1), 59137);
  EXPECT_EQ(statusBar->PaneId(2), 59138);
  EXPECT_EQ(statusBar->PaneId(3), 59139);
  // Offscreen no platform tells the lock state: the panes stay empty.
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(statusBar->GetPaneText(i).isEmpty()) << i;

  // Each update sets all three indicators from the given state. std::nullopt clears them all, as
  // offscreen, where no platform reports a state.
  statusBar->UpdateLockIndicators(LockKeyState{true, false, true});
  EXPECT_EQ(statusBar->GetPaneText(1), QStringLiteral("CAP"));
  EXPECT_TRUE(statusBar->GetPaneText(2).isEmpty());
  EXPECT_EQ(statusBar->GetPaneText(3), QStringLiteral("SCRL"));
  statusBar->UpdateLockIndicators(LockKeyState{false, true, false});
  EXPECT_TRUE(statusBar->GetPaneText(1).isEmpty());
  EXPECT_EQ(statusBar->GetPaneText(2), QStringLiteral("NUM"));
  statusBar->UpdateLockIndicators(std::nullopt);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(statusBar->GetPaneText(i).isEmpty()) << i;
}

// The menu bar is a movable tool bar that starts at the top. Docked on the left it turns vertical,
// and the Help button sits below the File button in the same column.
TEST_F(FrameTexts, MenuBarIsMovableOnEverySideAndItsButtonsStackWhenDockedLeft) {
  auto frame = LoadedFrame();
  frame->show();
  MenuBar* menuBar = frame->GetMenuBar();
  EXPECT_EQ(frame->toolBarArea(menuBar), Qt::TopToolBarArea);
  EXPECT_TRUE(menuBar->isMovable());
  EXPECT_EQ(menuBar->allowedAreas(), Qt::AllToolBarAreas);
  frame->addToolBar(Qt::LeftToolBarArea, menuBar);
  QApplication::processEvents();
  EXPECT_EQ(menuBar->orientation(), Qt::Vertical);
  EXPECT_GT(menuBar->Button(1)->y(), menuBar->Button(0)->y());
  EXPECT_EQ(menuBar->Button(1)->x(), menuBar->Button(0)->x());
}

// The menu buttons take no focus, so opening and closing a menu leaves the window's focus widget
// on the view. qWaitFor allows up to 2000 ms for the focus to arrive.
TEST_F(FrameTexts, OpeningAMenuLeavesTheKeyboardFocusOnTheView) {
  auto frame = LoadedFrame();
  frame->show();
  QApplication::setActiveWindow(frame.get());
  frame->View()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->View()->hasFocus(); }, 2000));
  QToolButton* file = frame->GetMenuBar()->Button(0);
  EXPECT_EQ(file->focusPolicy(), Qt::NoFocus);
  file->menu()->popup(QPoint(5, 5));
  QApplication::processEvents();
  // Within the window the focus stays on the view while the menu is open and after.
  EXPECT_EQ(frame->focusWidget(), frame->View());
  file->menu()->hide();
  QApplication::processEvents();
  EXPECT_EQ(frame->focusWidget(), frame->View());
}

TEST_F(FrameTexts, FailingViewFailsTheLoad) {
  // Covers a createView that returns null and one that is never set. Both make LoadFrame fail,
  // leaving the frame hidden with no view, menu bar or status bar.
  for (bool withFunction : {true, false}) {
    CMainFrame frame(PackServices());
    CCreateContext context;
    if (withFunction) context.createView = [](QWidget*) -> QWidget* { return nullptr; };
    EXPECT_FALSE(frame.LoadFrame(128, context));
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.View(), nullptr);
    // Nothing of the frame's own was made after the view failed.
    EXPECT_EQ(frame.GetMenuBar(), nullptr);
    EXPECT_EQ(frame.GetStatusBar(), nullptr);
  }
}

}  // namespace
}  // namespace frametest
