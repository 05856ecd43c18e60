// Grabs the real windows into this run's frame-pngs-XXXXXX folder (printed,
// in the temporary folder) for a look at the black
// scheme, and checks what a picture can show: the bars are dark, the view is not.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "frame/about_dlg.h"
#include "frame/customize_dialog.h"
#include "frame/main_frame.h"
#include "frame/menu_bar.h"
#include "frame/status_bar.h"
#include "frame/user_tool_bar.h"
#include "tests/frame/frame_fixture.h"
#include "tests/support/screenshot_folder.h"

namespace frametest {
namespace {

QString PngDir() { return QString::fromStdString(testsupport::ScreenshotFolder("frame-pngs")); }

int Luminance(QRgb pixel) { return qGray(pixel); }

using Screenshots = FrameTest;

TEST_F(Screenshots, BlackSchemeFrame) {
  auto frame = LoadedFrame();
  frame->show();
  auto* bar = qobject_cast<UserToolBar*>(frame->OnToolbarCreateNew(QStringLiteral("Mine")));
  ASSERT_NE(bar, nullptr);
  bar->AddCommand(frame->CommandAction(57664));
  QApplication::processEvents();
  frame->GetStatusBar()->UpdateLockIndicators(LockKeyState{true, true, false});
  const QImage shot = frame->grab().toImage();
  EXPECT_TRUE(shot.save(PngDir() + QStringLiteral("/main-frame-black.png")));

  // The menu bar is dark with light text, the status bar too; the view is light.
  const QPoint barPoint = frame->GetMenuBar()->geometry().bottomRight() - QPoint(3, 3);
  EXPECT_LT(Luminance(shot.pixel(barPoint)), 110);
  const QPoint statusPoint = frame->GetStatusBar()->geometry().center() - QPoint(0, 0);
  EXPECT_LT(Luminance(shot.pixel(QPoint(statusPoint.x() / 2, statusPoint.y()))), 110);
  const QPoint viewPoint = frame->View()->geometry().center();
  EXPECT_GT(Luminance(shot.pixel(viewPoint)), 180);

  // The open Help menu on its own.
  QMenu* help = frame->GetMenuBar()->Menu(1);
  help->popup(frame->mapToGlobal(frame->GetMenuBar()->Button(1)->geometry().bottomLeft()));
  help->setActiveAction(help->actions().first());
  QApplication::processEvents();
  EXPECT_TRUE(help->grab().save(PngDir() + QStringLiteral("/help-menu-black.png")));
  QApplication::processEvents();
  EXPECT_TRUE(frame->grab().save(PngDir() + QStringLiteral("/main-frame-hover-black.png")));
  help->hide();

  frame->addToolBar(Qt::LeftToolBarArea, frame->GetMenuBar());
  QApplication::processEvents();
  EXPECT_TRUE(frame->grab().save(PngDir() + QStringLiteral("/main-frame-menubar-left.png")));
}

TEST_F(Screenshots, AboutBoxAndCustomiseDialog) {
  auto frame = LoadedFrame();
  frame->show();
  CAboutDlg about;
  about.show();
  QApplication::processEvents();
  EXPECT_TRUE(about.grab().save(PngDir() + QStringLiteral("/about-box.png")));
  about.close();

  frame->OnCommand(126);
  auto* dialog = frame->findChild<CustomizeDialog*>();
  ASSERT_NE(dialog, nullptr);
  dialog->CreateToolBar(QStringLiteral("Mine"));
  QApplication::processEvents();
  EXPECT_TRUE(dialog->grab().save(PngDir() + QStringLiteral("/customise-dialog.png")));
  dialog->close();
}

}  // namespace
}  // namespace frametest
