#pragma once
// The main window's only view: its whole content is the report viewer
// control, created and configured once when the view is created, from the
// launch configuration the application holds and hands it.

#include <QWidget>

#include "launch/launch_configuration.h"
#include "viewer/report_viewer_ctrl.h"

class CReportsView : public QWidget {
  Q_OBJECT
 public:
  // `configuration` is the application's own and outlives the view; it is
  // read when the view is created.
  explicit CReportsView(const launch::LaunchConfiguration& configuration, QWidget* parent = nullptr);
  ~CReportsView() override;

  // Creates the control and hands it the parameter text composed from the
  // launch configuration. -1 when the control cannot be created or the call
  // fails; 0 on success.
  int OnCreate();

  CReportViewerCtrl& Viewer() { return m_wndViewer; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const launch::LaunchConfiguration& m_configuration;
  CReportViewerCtrl m_wndViewer;
};
