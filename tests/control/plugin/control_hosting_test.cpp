// Creation by class id and the dispatch contract, through the control runtime.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "hosted_control.h"
#include "tests/support/temp_dir.h"

using namespace viewertest;

// On failure, the runtime's LastError explains why no control was created.
TEST(ControlHosting, CreatesTheViewerByClassIdAsAVisibleChild) {
  HostedControl hosted;
  ASSERT_TRUE(hosted.control) << ControlRuntime::Instance().LastError().toStdString();
  EXPECT_EQ(hosted.viewer()->parentWidget(), &hosted.host);
  EXPECT_TRUE(hosted.viewer()->isVisible());
  // Before any report is opened, the viewer reports the "empty" state.
  EXPECT_EQ(hosted.viewer()->property("viewerState").toString(), QStringLiteral("empty"));
  // Class ids are compared without regard to letter case, as COM does.
  auto lower = ControlRuntime::Instance().CreateControl(QString::fromLatin1(contract::kReportViewerClassId).toLower(),
                                                        &hosted.host);
  EXPECT_TRUE(lower);
}

// Initializing from an empty directory leaves no control to create, and LastError must say so.
// After re-initializing from the control directory, only the viewer's class id creates a control.
TEST(ControlHosting, CreationFailsWithoutAControlForTheClassId) {
  QWidget host;
  {
    testsupport::TempDir empty;
    ASSERT_TRUE(ControlRuntime::Instance().Initialize(QString::fromStdString(empty.path().string())));
    EXPECT_FALSE(ControlRuntime::Instance().CreateControl(QString::fromLatin1(contract::kReportViewerClassId), &host));
    EXPECT_FALSE(ControlRuntime::Instance().LastError().isEmpty());
  }
  ASSERT_TRUE(ControlRuntime::Instance().Initialize(QStringLiteral(REPORTS_CONTROL_DIR)));
  EXPECT_FALSE(
      ControlRuntime::Instance().CreateControl(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), &host));
  EXPECT_TRUE(ControlRuntime::Instance().CreateControl(QString::fromLatin1(contract::kReportViewerClassId), &host));
}

// Invoke accepts only dispatch id kOpenReport with exactly one string argument. Ids 1, 3 and -2,
// and calls with no argument, two arguments, an integer or an invalid QVariant, all return false.
TEST(ControlHosting, InvokeRefusesUnknownMembersAndArgumentsThatDoNotFit) {
  HostedControl hosted;
  ASSERT_TRUE(hosted.control);
  IDispatchControl& control = *hosted.control;
  const QString text = QStringLiteral("repository_agent.type=FROM_LOCAL\n");
  EXPECT_FALSE(control.Invoke(1, {text}, nullptr));
  EXPECT_FALSE(control.Invoke(3, {text}, nullptr));
  EXPECT_FALSE(control.Invoke(-2, {text}, nullptr));
  EXPECT_FALSE(control.Invoke(kOpenReport, {}, nullptr));
  EXPECT_FALSE(control.Invoke(kOpenReport, {text, text}, nullptr));
  EXPECT_FALSE(control.Invoke(kOpenReport, {42}, nullptr));
  EXPECT_FALSE(control.Invoke(kOpenReport, {QVariant()}, nullptr));
  // The state is still "empty", so none of the refused calls had a side effect.
  EXPECT_EQ(hosted.viewer()->property("viewerState").toString(), QStringLiteral("empty"))
      << "a refused call must not start anything";
  // The result starts as 7, so seeing it invalid afterwards proves Invoke cleared it.
  QVariant result(7);
  EXPECT_TRUE(control.Invoke(kOpenReport, {text}, &result));
  EXPECT_FALSE(result.isValid()) << "OpenReport returns nothing";
}

// Once the host widget is destroyed, the control object is still alive. It then reports no widget
// and refuses to open a report.
TEST(ControlHosting, SurvivesItsParentWindowBeingDestroyedFirst) {
  auto host = std::make_unique<QWidget>();
  ControlRuntime::Instance().Initialize(QStringLiteral(REPORTS_CONTROL_DIR));
  auto control =
      ControlRuntime::Instance().CreateControl(QString::fromLatin1(contract::kReportViewerClassId), host.get());
  ASSERT_TRUE(control);
  host.reset();
  EXPECT_EQ(control->Widget(), nullptr);
  EXPECT_FALSE(control->Invoke(kOpenReport, {QStringLiteral("x=y\n")}, nullptr));
}
