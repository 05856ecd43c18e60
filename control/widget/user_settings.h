#pragma once
// The control's own per-user settings: the toolkit's user settings in INI
// format, Norvasta/ReportViewer. The export folder and the place each
// report was left at live there.

#include <QSettings>

namespace widget {

QSettings ViewerUserSettings();

}  // namespace widget
