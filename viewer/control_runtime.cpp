/*
 * Keeps a process-wide registry from class id to plugin file and creates controls from it.
 * Initialize needs an existing QCoreApplication. It canonicalises the control directory and, if
 * the directory passes the ownership and permission check, reads each plugin's metadata without
 * loading its code, recording the file for every class id listed under MetaData/classIds.
 * CreateControl looks the id up, repeats the file check, loads the plugin, asks its factory for
 * the control and stores the reason for any failure in m_lastError.
 */
#include "viewer/control_runtime.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QWidget>

namespace viewer {

namespace {

// Loading code runs it with the module's rights: the directory and the file
// must be owned by root or by us and writable by nobody else.
bool IsTrustedPath(const QString& path, bool directory) {
  struct stat st {};
  // stat follows symbolic links, so the check applies to the file a link points at.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  if (directory ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return false;
  // The owner must be root or the effective user; a file owned by another account fails even with
  // mode 0644.
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return false;
  // Owner write is allowed; group or other write, for example mode 0775, fails.
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Class ids compare without surrounding whitespace or case, so " {abc} " and "{ABC}" match.
QString NormalizeClassId(const QString& classId) { return classId.trimmed().toUpper(); }

}  // namespace

ControlRuntime& ControlRuntime::Instance() {
  static ControlRuntime runtime;
  return runtime;
}

QString ControlRuntime::DefaultControlDirectory() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../lib/norvasta-reports/controls"));
}

bool ControlRuntime::Initialize(const QString& controlDirectory) {
  if (QCoreApplication::instance() == nullptr) return false;
  // Clearing first makes a second call replace the registry rather than add to it.
  m_pluginByClassId.clear();
  m_initialized = true;
  const QFileInfo dirInfo(controlDirectory);
  m_directory = dirInfo.canonicalFilePath();
  // A missing or rejected directory still returns true with an empty registry, so CreateControl
  // later reports that no control is registered.
  if (m_directory.isEmpty() || !IsTrustedPath(m_directory, true)) return true;

  const QDir dir(m_directory);
  const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& file : files) {
    const QString path = file.canonicalFilePath();
    // A link leading out of the directory is not one of our controls.
    if (QFileInfo(path).absolutePath() != m_directory) continue;
    if (!QLibrary::isLibrary(path) || !IsTrustedPath(path, false)) continue;
    const QJsonObject meta = QPluginLoader(path).metaData();
    if (meta.value(QStringLiteral("IID")).toString() != QStringLiteral(ReportsControlFactory_iid)) {
      continue;
    }
    const QJsonArray ids =
        meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("classIds")).toArray();
    for (const auto& id : ids) {
      const QString key = NormalizeClassId(id.toString());
      // Empty ids are skipped, and the first file to claim an id keeps it; files are scanned in
      // name order.
      if (!key.isEmpty() && !m_pluginByClassId.contains(key)) m_pluginByClassId.insert(key, path);
    }
  }
  return true;
}

std::unique_ptr<contract::IDispatchControl> ControlRuntime::CreateControl(const QString& classId, QWidget* parent) {
  m_lastError.clear();
  if (!m_initialized) {
    m_lastError = QStringLiteral("the control runtime is not initialised");
    return nullptr;
  }
  const QString path = m_pluginByClassId.value(NormalizeClassId(classId));
  if (path.isEmpty()) {
    m_lastError = QStringLiteral("no control registered for %1 in %2").arg(classId, m_directory);
    return nullptr;
  }
  // Checked again at load time: the file may have changed since the scan.
  if (!IsTrustedPath(path, false)) {
    m_lastError = QStringLiteral("%1 is writable by other users").arg(path);
    return nullptr;
  }
  QPluginLoader loader(path);
  // loader.instance() loads the library; on failure its error text becomes LastError.
  auto* factory = qobject_cast<contract::IControlFactory*>(loader.instance());
  if (factory == nullptr) {
    m_lastError = loader.errorString();
    return nullptr;
  }
  std::unique_ptr<contract::IDispatchControl> control(factory->CreateControl(classId, parent));
  // A control without a widget counts as a failure, because CReportViewerCtrl uses the widget
  // directly.
  if (!control || control->Widget() == nullptr) {
    m_lastError = QStringLiteral("%1 could not create %2").arg(path, classId);
    return nullptr;
  }
  return control;
}

}  // namespace viewer
