// The module's wrapper over the control, with the real plugin behind it:
// Create by class id, OpenReport with the sample's /reports12 text, and
// Create failing when the control directory holds no control.
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "viewer/control_runtime.h"
#include "viewer/report_viewer_ctrl.h"
#include "viewer_test_support.h"

using namespace viewertest;

namespace {

using ::viewer::ControlRuntime;
using ::viewer::CReportViewerCtrl;
using ::viewer::kWsChild;
using ::viewer::kWsVisible;

// Builds the /reports12 parameter text from REPORTS_SAMPLE_INSTALL with Windows separators: the
// Korean report folder, the .ozr name and the matching .txt data file.
QString Reports12Text() {
  const QString install = QStringLiteral(REPORTS_SAMPLE_INSTALL);
  return ParameterText(install + QStringLiteral("\\Norvasta_Report\\KO"), QStringLiteral("TVR_Virus_Group.ozr"),
                       install + QStringLiteral("\\Norvasta_Report\\TVR_Virus_Group.txt"));
}

}  // namespace

// The runtime is pointed at REPORTS_CONTROL_DIR before Create, because Create finds the control
// through it. Create is given empty strings, an empty rectangle, the parent view and id 1.
// MoveWindow then sets the 800x900 size that is checked below.
TEST(ReportViewerCtrl, CreatesTheControlAndOpensReports12) {
  ASSERT_TRUE(ControlRuntime::Instance().Initialize(QStringLiteral(REPORTS_CONTROL_DIR)));
  QWidget view;
  view.resize(800, 900);
  CReportViewerCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(QString(), QString(), kWsChild | kWsVisible, QRect(), &view, 1));
  view.show();
  ctrl.MoveWindow(0, 0, 800, 900);
  QWidget* window = ctrl.GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(800, 900));
  ASSERT_TRUE(ctrl.OpenReport(Reports12Text()));
  ASSERT_TRUE(WaitUntilLoaded(window));
  EXPECT_EQ(window->property("viewerState").toString(), QStringLiteral("report"))
      << window->property("messageText").toString().toStdString();
  EXPECT_EQ(window->property("language").toString(), QStringLiteral("ko"));
}

// An empty temporary directory holds no control, so Create must fail. No window is made,
// OpenReport refuses, and nothing is left under the parent view.
TEST(ReportViewerCtrl, CreateFailsWhenNoControlServesTheClassId) {
  testsupport::TempDir empty;
  ASSERT_TRUE(ControlRuntime::Instance().Initialize(QString::fromStdString(empty.path().string())));
  QWidget view;
  CReportViewerCtrl ctrl;
  EXPECT_FALSE(ctrl.Create(QString(), QString(), kWsChild | kWsVisible, QRect(), &view, 1));
  EXPECT_EQ(ctrl.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(ctrl.OpenReport(Reports12Text())) << "no control, no call";
  EXPECT_TRUE(view.findChildren<QWidget*>().isEmpty());
  // The runtime is a process-wide instance, so it is pointed back at the real control directory;
  // later tests in the same run still find the control.
  ControlRuntime::Instance().Initialize(QStringLiteral(REPORTS_CONTROL_DIR));
}
