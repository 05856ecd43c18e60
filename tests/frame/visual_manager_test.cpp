// The frame's look: four schemes by number, black chosen by the frame; an
// unknown number keeps the previous scheme; smart docking after the manager.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

#include "frame/main_frame.h"
#include "frame/visual_manager.h"
#include "tests/frame/frame_fixture.h"

namespace frametest {
namespace {

// Numbers 0 to 3 each select the scheme with that number and install its own style sheet. Four
// sheets remaining after removeDuplicates prove they all differ. With scheme 2 (Aqua) set, each
// rejected number returns false and Aqua stays current.
TEST(VisualManager, FourSchemesByNumberAndUnknownNumbersChangeNothing) {
  QStringList sheets;
  for (int style = 0; style < 4; ++style) {
    EXPECT_TRUE(visual_manager::SetStyle(style));
    EXPECT_EQ(static_cast<int>(visual_manager::CurrentScheme()), style);
    EXPECT_EQ(qApp->styleSheet(), visual_manager::StyleSheetFor(visual_manager::CurrentScheme()));
    sheets.append(qApp->styleSheet());
  }
  sheets.removeDuplicates();
  EXPECT_EQ(sheets.size(), 4);

  ASSERT_TRUE(visual_manager::SetStyle(2));
  for (int unknown : {-1, 4, 99}) {
    EXPECT_FALSE(visual_manager::SetStyle(unknown));
    EXPECT_EQ(visual_manager::CurrentScheme(), visual_manager::Scheme::Aqua);
  }
}

TEST(VisualManager, ChoosingTheManagerResetsDockingToStandard) {
  // Smart is set first, so that SetDefaultManager's reset to Standard can be seen.
  visual_manager::SetDockingMode(visual_manager::DockingMode::Smart);
  visual_manager::SetDefaultManager();
  EXPECT_EQ(visual_manager::CurrentDockingMode(), visual_manager::DockingMode::Standard);
}

using FrameLook = FrameTest;

TEST_F(FrameLook, FrameSelectsBlackAndSmartDocking) {
  // The scheme is set through SetStyle(0) before loading. What is checked afterwards is what
  // loading the frame selects, including nested docks and grouped dragging.
  visual_manager::SetStyle(0);
  auto frame = LoadedFrame();
  EXPECT_EQ(visual_manager::CurrentScheme(), visual_manager::Scheme::Black);
  EXPECT_EQ(visual_manager::CurrentDockingMode(), visual_manager::DockingMode::Smart);
  EXPECT_TRUE(frame->dockOptions().testFlag(QMainWindow::AllowNestedDocks));
  EXPECT_TRUE(frame->dockOptions().testFlag(QMainWindow::GroupedDragging));
}

}  // namespace
}  // namespace frametest
