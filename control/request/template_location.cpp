#include "control/request/template_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace control {

namespace {

TemplateLocation Refuse(TemplateLocationError error, const QString& path, const QString& message) {
  return TemplateLocation{error, path, message};
}

bool IsBelow(const QString& path, const QString& root) {
  if (root == QLatin1String("/")) return path.startsWith(u'/');
  return path.startsWith(root + u'/');
}

}  // namespace

QString ModulePathToFileSystem(const QString& modulePath) {
  QString path = modulePath;
  path.replace(u'\\', u'/');
  return path;
}

TemplateLocation LocateTemplate(const QString& root, const QString& reportName) {
  QString rootPath = ModulePathToFileSystem(root);
  while (rootPath.size() > 1 && rootPath.endsWith(u'/')) rootPath.chop(1);
  if (rootPath.isEmpty()) {
    return Refuse(TemplateLocationError::NoRoot, QString(),
                  QStringLiteral("Template %1: no report root was given").arg(reportName));
  }
  const QString name = ModulePathToFileSystem(reportName);
  const QString shown = QDir::cleanPath(rootPath + u'/' + name);

  QStringList kept;
  for (const QString& element : name.split(u'/', Qt::SkipEmptyParts)) {
    if (element == QLatin1String(".")) continue;
    if (element.contains(u':') || element.contains(QChar(0))) {
      return Refuse(TemplateLocationError::OutsideRoot, shown,
                    QStringLiteral("Template %1: the report name \"%2\" is not a plain path below the report root")
                        .arg(shown, reportName));
    }
    if (element == QLatin1String("..")) {
      if (kept.isEmpty()) {
        return Refuse(TemplateLocationError::OutsideRoot, shown,
                      QStringLiteral("Template %1: the report name \"%2\" leads out of the report root %3")
                          .arg(shown, reportName, rootPath));
      }
      kept.removeLast();
      continue;
    }
    kept.append(element);
  }
  if (kept.isEmpty()) {
    return Refuse(TemplateLocationError::NoReportName, rootPath,
                  QStringLiteral("Template: no report name was given (report root %1)").arg(rootPath));
  }
  const QString path = (rootPath == QLatin1String("/") ? QString() : rootPath) + u'/' + kept.join(u'/');

  const QFileInfo info(path);
  if (!info.exists()) {
    return Refuse(TemplateLocationError::NotFound, path,
                  QStringLiteral("Template %1: the file does not exist").arg(path));
  }
  // Links are followed only as far as they stay inside the root.
  const QString canonicalRoot = QFileInfo(rootPath).canonicalFilePath();
  const QString canonicalPath = info.canonicalFilePath();
  if (canonicalRoot.isEmpty() || !IsBelow(canonicalPath, canonicalRoot)) {
    return Refuse(TemplateLocationError::OutsideRoot, path,
                  QStringLiteral("Template %1: the file lies outside the report root %2")
                      .arg(path, rootPath));
  }
  if (!info.isFile()) {
    return Refuse(TemplateLocationError::NotAFile, path,
                  QStringLiteral("Template %1: is not a file").arg(path));
  }
  return TemplateLocation{TemplateLocationError::None, path, QString()};
}

}  // namespace control
