#pragma once
// A viewer widget shown offscreen with a generated report opened in it.

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "control/widget/page_view.h"
#include "control/widget/report_viewer_widget.h"
#include "control/widget/viewer_tool_bar.h"
#include "generated_report.h"

namespace viewertest {

class ViewerFixture : public ::testing::Test {
 protected:
  // Opens the report and waits for it; fails the test if it does not show.
  void Open(const GeneratedOptions& options, QSize size = QSize(800, 900)) {
    report = WriteGeneratedReport(dir, options);
    OpenText(report.text, size);
    ASSERT_EQ(viewer->viewerState(), QStringLiteral("report")) << viewer->messageText().toStdString();
  }
  void OpenText(const QString& text, QSize size = QSize(800, 900)) {
    viewer = std::make_unique<widget::ReportViewerWidget>();
    viewer->resize(size);
    viewer->show();
    viewer->openReport(text);
    ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  }
  QAction* Action(widget::ToolAction which) { return viewer->toolBar()->action(which); }
  void Trigger(widget::ToolAction which) { Action(which)->trigger(); }

  testsupport::TempDir dir;
  WrittenReport report;
  std::unique_ptr<widget::ReportViewerWidget> viewer;
};

}  // namespace viewertest
