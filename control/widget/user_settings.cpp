/*
 * Opens the per-user INI settings under a fixed organisation and application name.
 */
#include "control/widget/user_settings.h"

namespace widget {

QSettings ViewerUserSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvasta"), QStringLiteral("ReportViewer"));
}

}  // namespace widget
