/*
 * Hosts the report viewer control as this view's only child: OnCreate creates it at zero size and
 * opens the report using parameter text composed from the launch configuration, and each later
 * resize stretches it over the whole view.
 */
#include "viewer/reports_view.h"

#include <QResizeEvent>

#include "viewer/viewer_parameter_list.h"

namespace viewer {

namespace {

constexpr int kViewerChildId = 1;

}  // namespace

CReportsView::CReportsView(const launch::LaunchConfiguration& configuration, QWidget* parent)
    : QWidget(parent), m_configuration(configuration) {}

CReportsView::~CReportsView() = default;

int CReportsView::OnCreate() {
  // The empty rectangle is only a starting size; the next resizeEvent gives the control its real
  // size.
  if (!m_wndViewer.Create(QString(), QString(), kWsChild | kWsVisible, QRect(0, 0, 0, 0), this, kViewerChildId)) {
    return -1;
  }
  const std::u16string text = viewer::ComposeViewerParameterList(
      m_configuration.m_strReportRoot, m_configuration.m_strReportName, m_configuration.m_strDataFile);
  if (!m_wndViewer.OpenReport(QString::fromStdU16String(text))) return -1;
  return 0;
}

void CReportsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The base handler runs first; the control is then placed at the view's origin with the new
  // width and height, so it covers the whole view.
  m_wndViewer.MoveWindow(0, 0, event->size().width(), event->size().height(), true);
}

}  // namespace viewer
