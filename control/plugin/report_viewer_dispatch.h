#pragma once
// The created control as its host sees it: the viewer widget plus calls by
// member id. Member 2 is OpenReport(text); nothing else is served.

#include <QPointer>

#include "contract/control_interface.h"

namespace widget {
class ReportViewerWidget;
}

class ReportViewerDispatch final : public contract::IDispatchControl {
 public:
  static constexpr int kOpenReport = 2;

  explicit ReportViewerDispatch(widget::ReportViewerWidget* widget);

  QWidget* Widget() override;
  bool Invoke(int dispatchId, const QVariantList& arguments, QVariant* result) override;

 private:
  // The widget belongs to its parent window, which may destroy it first.
  QPointer<widget::ReportViewerWidget> m_widget;
};
