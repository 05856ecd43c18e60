#include "control/widget/export_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace widget {
namespace {

constexpr char kKey[] = "Export/LastFolder";

QSettings UserSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvasta"), QStringLiteral("ReportViewer"));
}

}  // namespace

QString ExportStartFolder() {
  const QString last = UserSettings().value(QLatin1String(kKey)).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void RememberExportFolder(const QString& writtenFile) {
  QSettings settings = UserSettings();
  settings.setValue(QLatin1String(kKey), QFileInfo(writtenFile).absolutePath());
}

}  // namespace widget
