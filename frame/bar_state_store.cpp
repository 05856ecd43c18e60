/*
 * Saves and loads the frame's WorkspaceState in a per-user INI QSettings store under one group.
 * Saving clears the group, then writes the layout version, geometry, window state, menu bar titles
 * and an array of user tool bars whose command ids are stored as decimal strings. Loading returns
 * nullopt when no version key exists. Otherwise it keeps geometry and window state only when the
 * version matches, and it reads titles and tool bars whatever the version, cut to the header's
 * limits.
 */
#include "frame/bar_state_store.h"

#include <QSettings>

namespace frame {

namespace {

const QString kOrganization = QStringLiteral("Norvasta");
const QString kApplication = QStringLiteral("Report");
const QString kWorkspaceGroup = QStringLiteral("Norvasta Reports/Workspace");

// Each call opens its own QSettings object on the same user-scope INI file.
QSettings OpenStore() { return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganization, kApplication); }

QString Bounded(const QString& text) { return text.left(kMaxStoredTextLength); }

QByteArray BoundedBytes(const QVariant& value) {
  QByteArray bytes = value.toByteArray();
  // An oversized value is dropped whole, giving an empty array, rather than cut short.
  if (bytes.size() > kMaxStoredLayoutBytes) return {};
  return bytes;
}

}  // namespace

void SaveWorkspaceState(const WorkspaceState& state) {
  QSettings store = OpenStore();
  store.beginGroup(kWorkspaceGroup);
  store.remove(QString());  // the whole group: no tool bar of an earlier layout lingers
  store.setValue(QStringLiteral("LayoutVersion"), kWorkspaceLayoutVersion);
  store.setValue(QStringLiteral("Geometry"), state.geometry);
  store.setValue(QStringLiteral("WindowState"), state.windowState);
  store.setValue(QStringLiteral("MenuBarTitles"), state.menuBarTitles);
  store.beginWriteArray(QStringLiteral("UserToolBars"), static_cast<int>(state.userToolBars.size()));
  for (int i = 0; i < state.userToolBars.size(); ++i) {
    store.setArrayIndex(i);
    const UserToolBarState& bar = state.userToolBars[i];
    store.setValue(QStringLiteral("ObjectName"), bar.objectName);
    store.setValue(QStringLiteral("Title"), bar.title);
    QStringList ids;
    // Ids are written as decimal strings; the load below parses them back and skips any that fail.
    for (int id : bar.commandIds) ids.append(QString::number(id));
    store.setValue(QStringLiteral("Commands"), ids);
  }
  store.endArray();
  store.endGroup();
  store.sync();
}

std::optional<WorkspaceState> LoadWorkspaceState() {
  QSettings store = OpenStore();
  store.beginGroup(kWorkspaceGroup);
  // A missing version key counts as nothing stored, even if other keys are present in the group.
  if (!store.contains(QStringLiteral("LayoutVersion"))) return std::nullopt;
  WorkspaceState state;
  if (store.value(QStringLiteral("LayoutVersion")).toInt() == kWorkspaceLayoutVersion) {
    state.geometry = BoundedBytes(store.value(QStringLiteral("Geometry")));
    state.windowState = BoundedBytes(store.value(QStringLiteral("WindowState")));
  }
  const QStringList titles = store.value(QStringLiteral("MenuBarTitles")).toStringList();
  // At most 16 titles are kept, each cut to kMaxStoredTextLength characters.
  for (qsizetype i = 0; i < titles.size() && i < 16; ++i) state.menuBarTitles.append(Bounded(titles[i]));

  // The stored array size is capped at 64, so entries past index 63 are never read.
  const int count = std::min(store.beginReadArray(QStringLiteral("UserToolBars")), kMaxUserToolBars);
  for (int i = 0; i < count; ++i) {
    store.setArrayIndex(i);
    UserToolBarState bar;
    bar.objectName = Bounded(store.value(QStringLiteral("ObjectName")).toString());
    bar.title = Bounded(store.value(QStringLiteral("Title")).toString());
    const QStringList ids = store.value(QStringLiteral("Commands")).toStringList();
    for (const QString& text : ids) {
      // The cap counts only parsed ids. Text that fails to parse is skipped, and " 12 " is
      // accepted because it is trimmed first.
      if (bar.commandIds.size() >= kMaxCommandsPerToolBar) break;
      bool ok = false;
      const int id = text.trimmed().toInt(&ok);
      if (ok) bar.commandIds.append(id);
    }
    // A bar with an empty object name is dropped, but it still used up one of the capped indices.
    if (!bar.objectName.isEmpty()) state.userToolBars.append(bar);
  }
  store.endArray();
  store.endGroup();
  return state;
}

}  // namespace frame
