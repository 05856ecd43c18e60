/*
 * Builds the report viewer control only for its own class id, with case and surrounding spaces
 * ignored, and returns a dispatch wrapper around a new viewer widget.
 */
#include "control/plugin/report_viewer_factory.h"

#include "control/plugin/report_viewer_dispatch.h"
#include "control/widget/report_viewer_widget.h"

contract::IDispatchControl* ReportViewerFactory::CreateControl(const QString& classId, QWidget* parent) {
  if (classId.trimmed().compare(QLatin1String(contract::kReportViewerClassId), Qt::CaseInsensitive) != 0)
    return nullptr;
  auto* widget = new widget::ReportViewerWidget(parent);
  if (parent) widget->show();  // a visible child, as the host expects
  return new ReportViewerDispatch(widget);
}
