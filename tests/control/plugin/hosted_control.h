#pragma once
// A host window with the report viewer control created in it by class id,
// the way the module's view creates it.

#include <QWidget>
#include <memory>

#include "viewer/control_runtime.h"
#include "viewer_test_support.h"

namespace viewertest {

using ::contract::IDispatchControl;
using ::viewer::ControlRuntime;

inline constexpr int kOpenReport = 2;

struct HostedControl {
  explicit HostedControl(QSize size = QSize(900, 1000)) {
    host.resize(size);
    ControlRuntime::Instance().Initialize(QStringLiteral(REPORTS_CONTROL_DIR));
    control = ControlRuntime::Instance().CreateControl(QString::fromLatin1(contract::kReportViewerClassId), &host);
    if (control) control->Widget()->setGeometry(host.rect());
    host.show();
  }
  QWidget* viewer() const { return control ? control->Widget() : nullptr; }
  bool open(const QString& text) { return control && control->Invoke(kOpenReport, {text}, nullptr); }

  QWidget host;
  std::unique_ptr<IDispatchControl> control;
};

// The parameter text the module composes for report `name` of the sample
// installation in `language` (KO or EN): backslash-joined paths below it.
inline QString SampleParameterText(const QString& name, const QString& language) {
  const QString root = QStringLiteral(REPORTS_SAMPLE_INSTALL "\\Norvasta_Report\\");
  return ParameterText(root + language, name + QStringLiteral(".ozr"), root + name + QStringLiteral(".txt"));
}

}  // namespace viewertest
