/*
 * Wraps a viewer widget for a host that calls members by number. Invoke serves only OpenReport
 * with exactly one string argument, and it refuses every call once the widget has been destroyed.
 */
#include "control/plugin/report_viewer_dispatch.h"

#include "control/widget/report_viewer_widget.h"

ReportViewerDispatch::ReportViewerDispatch(widget::ReportViewerWidget* widget) : m_widget(widget) {}

QWidget* ReportViewerDispatch::Widget() { return m_widget.data(); }

bool ReportViewerDispatch::Invoke(int dispatchId, const QVariantList& arguments, QVariant* result) {
  if (dispatchId != kOpenReport || m_widget.isNull()) return false;
  // One string, as an automation BSTR: nothing converted from other types.
  if (arguments.size() != 1 || arguments[0].typeId() != QMetaType::QString) return false;
  m_widget->openReport(arguments[0].toString());
  if (result) *result = QVariant();
  return true;
}
