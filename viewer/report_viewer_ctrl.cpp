/*
 * Wraps a control created through ControlRuntime. Create fills m_control and places its widget,
 * and it fails unless the runtime has been initialised. Without a control, OpenReport returns
 * false, GetSafeHwnd returns null and MoveWindow does nothing.
 */
#include "viewer/report_viewer_ctrl.h"

#include <QWidget>

#include "viewer/control_runtime.h"

namespace viewer {

CReportViewerCtrl::CReportViewerCtrl() = default;

CReportViewerCtrl::~CReportViewerCtrl() = default;

bool CReportViewerCtrl::Create(const QString& /*className*/, const QString& windowName, unsigned style,
                               const QRect& rect, QWidget* parent, int id, void* /*context*/) {
  m_control = ControlRuntime::Instance().CreateControl(QString::fromLatin1(contract::kReportViewerClassId), parent);
  if (!m_control) return false;
  QWidget* window = m_control->Widget();
  // The id goes into the object name; for example id 7 gives ReportViewerCtrl_7.
  window->setObjectName(QStringLiteral("ReportViewerCtrl_%1").arg(id));
  window->setWindowTitle(windowName);
  window->setGeometry(rect);
  window->setVisible((style & kWsVisible) != 0);
  return true;
}

bool CReportViewerCtrl::OpenReport(const QString& parameterText) {
  if (!m_control) return false;
  // The parameter text is the only argument, and no result is requested.
  return m_control->Invoke(kDispidOpenReport, {parameterText}, nullptr);
}

void CReportViewerCtrl::MoveWindow(int x, int y, int width, int height, bool repaint) {
  if (QWidget* window = GetSafeHwnd()) {
    window->setGeometry(x, y, width, height);
    if (repaint) window->update();
  }
}

QWidget* CReportViewerCtrl::GetSafeHwnd() const { return m_control ? m_control->Widget() : nullptr; }

}  // namespace viewer
