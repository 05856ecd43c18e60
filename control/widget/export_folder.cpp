/*
 * Picks the folder the export dialog opens in and remembers the folder of each written file under
 * one settings key. The preferred folder, the remembered one and the documents folder are each
 * used only if they are an existing directory.
 */
#include "control/widget/export_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "control/widget/user_settings.h"

namespace widget {
namespace {

constexpr char kKey[] = "Export/LastFolder";

}  // namespace

QString ExportStartFolder(const QString& preferred) {
  if (!preferred.isEmpty() && QFileInfo(preferred).isDir()) return preferred;
  const QString last = ViewerUserSettings().value(QLatin1String(kKey)).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void RememberExportFolder(const QString& writtenFile) {
  QSettings settings = ViewerUserSettings();
  // The absolute folder is stored, so a relative file name still leaves a path that
  // ExportStartFolder can test.
  settings.setValue(QLatin1String(kKey), QFileInfo(writtenFile).absolutePath());
}

}  // namespace widget
