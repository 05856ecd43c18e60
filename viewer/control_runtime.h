#pragma once
// The control runtime: a registry of the in-process controls found in the
// module's own control directory, and creation of a control by class id.
// Controls are loaded from that one directory only, and only from files that
// no other user could have replaced.

#include <QHash>
#include <QString>
#include <memory>

#include "contract/control_interface.h"

class QWidget;

class ControlRuntime {
 public:
  static ControlRuntime& Instance();

  // <executable's directory>/../lib/norvasta-reports/controls
  static QString DefaultControlDirectory();

  // Scans `controlDirectory` for control plugins and records their class ids
  // without loading them. A missing directory leaves the registry empty (a
  // later creation fails); false only when the runtime cannot work at all.
  bool Initialize(const QString& controlDirectory);
  bool IsInitialized() const { return m_initialized; }

  // Creates the control registered for `classId`; null when none is
  // registered or the plugin fails to load or to create it.
  std::unique_ptr<IDispatchControl> CreateControl(const QString& classId, QWidget* parent);

  // Why the last creation failed, for diagnostics.
  QString LastError() const { return m_lastError; }

 private:
  bool m_initialized = false;
  QString m_directory;
  QHash<QString, QString> m_pluginByClassId;  // class id (upper case) -> plugin file
  QString m_lastError;
};
