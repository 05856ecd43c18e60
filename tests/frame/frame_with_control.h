#pragma once
// The frame with the viewer control as its view, as the console shows a
// report: the console's own language pack (Korean or English) and a
// generated report in the same language, opened and shown.

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "control/widget/report_viewer_widget.h"
#include "frame/main_frame.h"
#include "frame/menu_bar.h"
#include "tests/control/widget/generated_report.h"
#include "tests/frame/frame_fixture.h"

namespace frametest {

class FrameWithControl : public FrameTest {
 protected:
  // Loads, shows and activates the frame, and opens the report in it.
  void Show(const std::string& language) {
    const bool korean = language == "KO";
    UseLanguagePack(std::filesystem::path(REPORTS_SAMPLE_DIR) / (korean ? "Console.kor" : "Console.eng"));
    m_report = viewertest::WriteGeneratedReport(m_reportDir, {.records = 300, .language = language});
    m_frame = std::make_unique<CMainFrame>(PackServices());
    CCreateContext context;
    context.createView = [this](QWidget* parent) {
      m_viewer = new widget::ReportViewerWidget(parent);
      return m_viewer;
    };
    ASSERT_TRUE(m_frame->LoadFrame(128, context));
    m_frame->resize(1200, 600);
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    m_viewer->openReport(m_report.text);
    ASSERT_TRUE(viewertest::WaitUntilLoaded(m_viewer));
    ASSERT_EQ(m_viewer->viewerState(), QStringLiteral("report")) << m_viewer->messageText().toStdString();
  }

  testsupport::TempDir m_reportDir;
  viewertest::WrittenReport m_report;
  std::unique_ptr<CMainFrame> m_frame;
  widget::ReportViewerWidget* m_viewer = nullptr;
};

}  // namespace frametest
