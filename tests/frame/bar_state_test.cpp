// The bar layout survives a restart through the per-user store; the menu
// titles still follow the current language pack; a damaged store is harmless.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <fstream>

#include "frame/bar_state_store.h"
#include "frame/main_frame.h"
#include "frame/menu_bar.h"
#include "frame/user_tool_bar.h"
#include "tests/frame/frame_fixture.h"
#include "tests/support/qt_printers.h"

namespace frametest {
namespace {

using BarState = FrameTest;

TEST_F(BarState, StoreIsTheUsersReportIniInTheWorkspaceGroup) {
  // The store's path follows XDG_CONFIG_HOME, so the test environment decides where it is written.
  const std::filesystem::path expected =
      std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Norvasta" / "Report.ini";
  EXPECT_EQ(WorkspaceFile(), expected);

  auto frame = LoadedFrame();
  frame->show();
  // The frame is shown and then closed, and the keys are only checked after the close.
  frame->close();
  // The file is read directly as INI, so each key carries its full group path.
  QSettings stored(QString::fromStdString(expected.string()), QSettings::IniFormat);
  EXPECT_TRUE(stored.contains(QStringLiteral("Norvasta Reports/Workspace/WindowState")));
  EXPECT_TRUE(stored.contains(QStringLiteral("Norvasta Reports/Workspace/Geometry")));
}

TEST_F(BarState, LayoutSurvivesARestartAndTitlesFollowTheCurrentPack) {
  {
    auto frame = LoadedFrame();
    frame->show();
    // Moves the menu bar away from its default top edge, so that the area found after the restart
    // proves the layout was read back.
    frame->addToolBar(Qt::LeftToolBarArea, frame->GetMenuBar());
    auto* mine = qobject_cast<UserToolBar*>(frame->OnToolbarCreateNew(QStringLiteral("Mine")));
    ASSERT_NE(mine, nullptr);
    // 57664 is a menu command; the item-text cases below pair it with the pack's About item.
    mine->AddCommand(frame->CommandAction(57664));
    frame->addToolBar(Qt::BottomToolBarArea, mine);
    // Lets the moves settle before close stores the layout.
    QApplication::processEvents();
    // The frame dies at the closing brace, so the next frame starts from the store alone, as after
    // a restart.
    EXPECT_TRUE(frame->close());
  }

  // The next run speaks another language.
  PackTexts english;
  english.fileTitle = u"File";
  english.helpTitle = u"Help";
  english.customize = u"Customize...";
  // The pack is rewritten between runs, so titles must come from the current pack and not from the
  // store.
  WritePack(m_pack, english);

  auto frame = LoadedFrame();
  frame->show();
  QApplication::processEvents();
  EXPECT_EQ(frame->toolBarArea(frame->GetMenuBar()), Qt::LeftToolBarArea);
  EXPECT_EQ(frame->GetMenuBar()->ButtonText(0), QStringLiteral("File"));
  EXPECT_EQ(frame->GetMenuBar()->ButtonText(1), QStringLiteral("Help"));

  const QList<UserToolBar*> bars = frame->UserToolBars();
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(bars[0]->windowTitle(), QStringLiteral("Mine"));
  EXPECT_EQ(bars[0]->CommandIds(), QList<int>{57664});
  EXPECT_EQ(frame->toolBarArea(bars[0]), Qt::BottomToolBarArea);
  ASSERT_NE(bars[0]->CustomizeButton(), nullptr);
  // The restored bar's customise label also comes from the new pack.
  EXPECT_EQ(bars[0]->CustomizeAction()->text(), QStringLiteral("Customize..."));

  // A bar made now does not take the restored bar's name.
  auto* second = frame->OnToolbarCreateNew(QStringLiteral("Second"));
  ASSERT_NE(second, nullptr);
  // The store records each bar's ObjectName, so a new bar must not reuse a name the restored bar
  // already holds.
  EXPECT_NE(second->objectName(), bars[0]->objectName());
}

TEST_F(BarState, DeletedToolBarDoesNotComeBack) {
  {
    auto frame = LoadedFrame();
    // The bar is created without the frame ever being shown, and is still stored at close.
    frame->OnToolbarCreateNew(QStringLiteral("Gone"));
    frame->close();
  }
  {
    auto frame = LoadedFrame();
    ASSERT_EQ(frame->UserToolBars().size(), 1);
    // The deletion must reach the store as well: the third frame, made from the store alone, must
    // find no bar.
    frame->DeleteUserToolBar(frame->UserToolBars().first());
    EXPECT_TRUE(frame->UserToolBars().isEmpty());
    frame->close();
  }
  auto frame = LoadedFrame();
  EXPECT_TRUE(frame->UserToolBars().isEmpty());
}

TEST_F(BarState, DamagedStoreLeavesTheDefaultLayout) {
  std::filesystem::create_directories(WorkspaceFile().parent_path());
  {
    std::ofstream out(WorkspaceFile(), std::ios::binary | std::ios::trunc);
    // Each entry is bad in its own way: unreadable window state and geometry, a bar count far
    // beyond the entries, a bar claiming the menu bar's object name, and a command list holding a
    // non-number and 57600, which is not on the menus.
    out << "[Norvasta%20Reports]\nWorkspace\\LayoutVersion=1\nWorkspace\\WindowState=@ByteArray(garbage\\0\\xff)\n"
           "Workspace\\Geometry=not a geometry\nWorkspace\\UserToolBars\\size=100000\n"
           "Workspace\\UserToolBars\\1\\ObjectName=MenuBar\nWorkspace\\UserToolBars\\1\\Title=Evil\n"
           "Workspace\\UserToolBars\\2\\ObjectName=UserToolBar.7\nWorkspace\\UserToolBars\\2\\Title=Kept\n"
           "Workspace\\UserToolBars\\2\\Commands=57664, 57600, x, 57665\n";
  }
  auto frame = LoadedFrame();
  frame->show();
  // The menu bar stays at the top with the fixture pack's title, so the bad state was not applied.
  EXPECT_EQ(frame->toolBarArea(frame->GetMenuBar()), Qt::TopToolBarArea);
  EXPECT_EQ(frame->GetMenuBar()->ButtonText(0), QStringLiteral("Fixture File"));
  // Only a well-named bar comes back, with only the menus' commands on it.
  const QList<UserToolBar*> bars = frame->UserToolBars();
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(bars[0]->windowTitle(), QStringLiteral("Kept"));
  // "x" and 57600 are dropped; the remaining commands keep their stored order.
  EXPECT_EQ(bars[0]->CommandIds(), (QList<int>{57664, 57665}));
}

// A command a user puts on a bar of their own shows the language pack's item
// text on its button at once, with no menu opened first, and again after a
// restart, in the language of that run.
struct ItemTextCase {
  const char* name;
  int commandId;
  // Points at the PackTexts field holding this command's item text, so one test body sets
  // whichever field the case names.
  std::u16string PackTexts::*item;
};

void PrintTo(const ItemTextCase& c, std::ostream* out) { *out << c.name; }

class UserBarItemText : public FrameTest, public ::testing::WithParamInterface<ItemTextCase> {};

// Reads the text of the button the bar made for the action. It gives a marker text when there is
// no tool button, so a failure shows up in the message instead of crashing.
QString ButtonText(QToolBar& bar, QAction* action) {
  auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
  return button != nullptr ? button->text() : QStringLiteral("<no button>");
}

TEST_P(UserBarItemText, ButtonShowsThePacksTextAtOnceAndAfterARestart) {
  const ItemTextCase& c = GetParam();
  PackTexts first;
  // Only the case's field is set; every other text keeps its PackTexts default.
  first.*c.item = u"첫 실행 항목";
  WritePack(m_pack, first);
  {
    auto frame = LoadedFrame();
    frame->show();
    auto* bar = qobject_cast<UserToolBar*>(frame->OnToolbarCreateNew(QStringLiteral("Mine")));
    ASSERT_NE(bar, nullptr);
    QAction* action = frame->CommandAction(c.commandId);
    ASSERT_NE(action, nullptr);
    bar->AddCommand(action);
    QApplication::processEvents();
    // The text is checked right after the command is added, with no menu ever opened.
    EXPECT_EQ(ButtonText(*bar, action), Q(first.*c.item));
    EXPECT_TRUE(frame->close());
  }

  PackTexts second;
  second.*c.item = u"Second run item";
  WritePack(m_pack, second);
  auto frame = LoadedFrame();
  frame->show();
  QApplication::processEvents();
  const QList<UserToolBar*> bars = frame->UserToolBars();
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(bars[0]->CommandIds(), QList<int>{c.commandId});
  // The restored button shows the second run's text, not the one it had when the bar was stored.
  EXPECT_EQ(ButtonText(*bars[0], frame->CommandAction(c.commandId)), Q(second.*c.item));
}

// 57664 goes with aboutItem and 57665 with exitItem.
INSTANTIATE_TEST_SUITE_P(AboutAndExit, UserBarItemText,
                         ::testing::Values(ItemTextCase{"About", 57664, &PackTexts::aboutItem},
                                           ItemTextCase{"Exit", 57665, &PackTexts::exitItem}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window layout stored by an earlier run, as Qt writes it: that run's
// frame and client rectangles, its state and its screen's width (a run at
// another scale saw a screen of another width).
struct StoredWindow {
  const char* name;
  QRect frame;
  bool maximized;
  int screenWidth;  // 0: the screen of this run
  bool fits;        // on this screen as stored: it must come back unchanged
};

void PrintTo(const StoredWindow& c, std::ostream* out) { *out << c.name; }

// Formats a rectangle as WxH+X+Y for failure messages; for example, QRect(50, 60, 500, 400) gives
// "500x400+50+60".
std::string Text(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
         std::to_string(r.y());
}

// Writes the stream QWidget::saveGeometry produces in its 3.0 layout: magic number, version, frame
// rect, normal client rect, screen number, maximized and full-screen flags, screen width, then the
// client rect.
QByteArray GeometryBytes(const StoredWindow& stored, int screenWidth) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream.setVersion(QDataStream::Qt_4_0);
  // The client rect is the frame inset by a 4-pixel border and a 28-pixel title bar. For example,
  // the frame 500x400+50+60 gives a client of 492x368+54+88.
  const QRect client = stored.frame.adjusted(4, 28, -4, -4);
  stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << stored.frame << client << qint32(0)
         << quint8(stored.maximized ? 1 : 0) << quint8(0)
         << qint32(stored.screenWidth ? stored.screenWidth : screenWidth) << client;
  return bytes;
}

class RestoredWindow : public FrameTest, public ::testing::WithParamInterface<StoredWindow> {};

TEST_P(RestoredWindow, LiesWithinTheScreenWithItsTitleBarShowing) {
  // The available geometry leaves out space the desktop reserves, so the window must fit inside
  // that smaller area.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  WorkspaceState state;
  state.geometry = GeometryBytes(GetParam(), QGuiApplication::primaryScreen()->geometry().width());
  // The state is saved before the frame exists, so LoadFrame finds it in the store.
  SaveWorkspaceState(state);

  CMainFrame frame(PackServices());
  CCreateContext context;
  // Any plain view will do, since only the frame's placement is checked.
  context.createView = [](QWidget* parent) { return MakePlainView(parent); };
  ASSERT_TRUE(frame.LoadFrame(128, context));
  frame.show();
  QApplication::processEvents();
  EXPECT_EQ(frame.isMaximized(), GetParam().maximized);
  if (GetParam().fits) {
    // A stored layout that fits must come back with exactly its stored client rect.
    EXPECT_EQ(Text(frame.geometry()), Text(GetParam().frame.adjusted(4, 28, -4, -4))) << "a window that fits stays";
  }
  // Every case, fitting or not, must end with the whole frame, title bar included, inside the
  // available area.
  EXPECT_TRUE(area.contains(frame.frameGeometry()))
      << "screen " << Text(area) << ", window " << Text(frame.frameGeometry()) << ", client " << Text(frame.geometry());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RestoredWindow,
    ::testing::Values(StoredWindow{"fits", QRect(50, 60, 500, 400), false, 0, true},
                      StoredWindow{"larger_than_the_screen", QRect(0, 0, 1500, 1100), false, 0, false},
                      StoredWindow{"title_bar_above_the_screen", QRect(100, -200, 500, 400), false, 0, false},
                      StoredWindow{"beyond_the_right_edge", QRect(700, 100, 500, 400), false, 0, false},
                      StoredWindow{"stored_at_half_the_scale", QRect(40, 30, 1500, 1000), false, 1600, false},
                      StoredWindow{"maximized", QRect(0, 0, 1500, 1100), true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frametest
