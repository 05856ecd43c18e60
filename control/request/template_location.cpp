/*
 * Turns the repository root and report name from the parameter text into a checked file path, or a
 * refusal whose DetailText names the problem. The name is first resolved lexically, element by
 * element, against an empty stack. Then the file's existence is checked, then its canonical path
 * is compared with the root's canonical path, and only last its kind. Each failure returns through
 * Refuse with the path known at that point.
 */
#include "control/request/template_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace control {

namespace {

TemplateLocation Refuse(TemplateLocationError error, const QString& path, const DetailText& message) {
  return TemplateLocation{error, path, message};
}

// Compares whole path elements: root "/data" matches "/data/x" but not "/database". The
// file-system root "/" only needs a leading slash, since "//" would never match.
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
  // The trim above keeps a lone "/", so "/rep//" becomes "/rep" and only an empty root is refused
  // here.
  if (rootPath.isEmpty()) {
    return Refuse(TemplateLocationError::NoRoot, QString(), DetailText(DetailId::TemplateNoRoot, {reportName}));
  }
  const QString name = ModulePathToFileSystem(reportName);
  const QString shown = QDir::cleanPath(rootPath + u'/' + name);

  QStringList kept;
  for (const QString& element : name.split(u'/', Qt::SkipEmptyParts)) {
    if (element == QLatin1String(".")) continue;
    // A ':' is refused so an element cannot name a drive such as "C:"; an element holding a NUL
    // character is refused the same way.
    if (element.contains(u':') || element.contains(QChar(0))) {
      return Refuse(TemplateLocationError::OutsideRoot, shown,
                    DetailText(DetailId::TemplateNameNotPlain, {shown, reportName}));
    }
    // ".." pops the last kept element: "a/../b" keeps ["b"], while "../b" has nothing to pop and
    // is refused as leading out.
    if (element == QLatin1String("..")) {
      if (kept.isEmpty()) {
        return Refuse(TemplateLocationError::OutsideRoot, shown,
                      DetailText(DetailId::TemplateNameLeadsOut, {shown, reportName, rootPath}));
      }
      kept.removeLast();
      continue;
    }
    kept.append(element);
  }
  if (kept.isEmpty()) {
    return Refuse(TemplateLocationError::NoReportName, rootPath, DetailText(DetailId::TemplateNoName, {rootPath}));
  }
  // For the root "/" the prefix is dropped so the result starts with one '/' rather than "//".
  const QString path = (rootPath == QLatin1String("/") ? QString() : rootPath) + u'/' + kept.join(u'/');

  const QFileInfo info(path);
  if (!info.exists()) {
    return Refuse(TemplateLocationError::NotFound, path, DetailText(DetailId::TemplateDoesNotExist, {path}));
  }
  // Links are followed only as far as they stay inside the root.
  const QString canonicalRoot = QFileInfo(rootPath).canonicalFilePath();
  const QString canonicalPath = info.canonicalFilePath();
  // An empty canonical root also refuses. A link inside the root that resolves to a file elsewhere
  // gives a canonical path outside the canonical root and is refused here.
  if (canonicalRoot.isEmpty() || !IsBelow(canonicalPath, canonicalRoot)) {
    return Refuse(TemplateLocationError::OutsideRoot, path,
                  DetailText(DetailId::TemplateOutsideRoot, {path, rootPath}));
  }
  // Checked after the root test, so a directory reached through a link outside the root reports
  // OutsideRoot rather than NotAFile.
  if (!info.isFile()) {
    return Refuse(TemplateLocationError::NotAFile, path, DetailText(DetailId::TemplateNotAFile, {path}));
  }
  return TemplateLocation{TemplateLocationError::None, path, {}};
}

}  // namespace control
