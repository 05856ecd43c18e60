/*
 * Compares each watched file's stamp with the one taken by watch() and reports the differences.
 * File-system notifications restart the single-shot settle timer, so a burst of them leads to one
 * rewatch() and one check() 150 ms after the last. The 2-second poll calls check() on its own.
 * check() adds only files not already in m_changed, so each file is reported once, and every emit
 * carries the whole list so far. watch() must come first, since it fills the baseline that check()
 * reads.
 */
#include "control/widget/reload_watch.h"

#include <QDir>
#include <QFileInfo>

namespace widget {

// A missing file keeps the default stamp (exists false, all values -1), so a file that appears or
// vanishes compares unequal to its baseline.
FileStamp FileStamp::Of(const QString& path) {
  const QFileInfo info(path);
  FileStamp stamp;
  if (!info.exists()) return stamp;
  stamp.exists = true;
  stamp.size = info.size();
  stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  stamp.statusChangedMs = info.metadataChangeTime().toMSecsSinceEpoch();
  return stamp;
}

ReloadWatch::ReloadWatch(QObject* parent) : QObject(parent) {
  m_poll.setInterval(2000);
  connect(&m_poll, &QTimer::timeout, this, &ReloadWatch::check);
  // A writer sends a burst of notifications; look once it has settled a little.
  m_settle.setSingleShot(true);
  m_settle.setInterval(150);
  connect(&m_settle, &QTimer::timeout, this, [this] {
    rewatch();
    check();
  });
  // qOverload picks the argument-less start(); each notification restarts the 150 ms countdown, so
  // the settle fires once after the burst.
  connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
  connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
}

void ReloadWatch::watch(const QStringList& paths) {
  // Clearing drops the old baseline and reported list, so watching again resets the once-per-file
  // rule.
  clear();
  for (const QString& path : paths)
    if (!path.isEmpty()) m_baseline.insert(path, FileStamp::Of(path));
  rewatch();
  m_poll.start();
}

void ReloadWatch::clear() {
  m_poll.stop();
  m_settle.stop();
  if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
  if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
  m_baseline.clear();
  m_changed.clear();
}

void ReloadWatch::rewatch() {
  // The folders too: a file renamed into place shows there, not on the old file.
  QStringList wanted;
  for (auto it = m_baseline.cbegin(); it != m_baseline.cend(); ++it) {
    // A file that is gone cannot be watched, but its folder still is, so its return shows as a
    // directory change.
    if (QFileInfo::exists(it.key())) wanted.append(it.key());
    const QString folder = QFileInfo(it.key()).absolutePath();
    if (QFileInfo(folder).isDir()) wanted.append(folder);
  }
  wanted.removeDuplicates();
  QStringList missing;
  for (const QString& path : wanted)
    if (!m_watcher.files().contains(path) && !m_watcher.directories().contains(path)) missing.append(path);
  if (!missing.isEmpty()) m_watcher.addPaths(missing);
}

void ReloadWatch::check() {
  QStringList fresh;
  for (auto it = m_baseline.cbegin(); it != m_baseline.cend(); ++it)
    if (!m_changed.contains(it.key()) && FileStamp::Of(it.key()) != it.value()) fresh.append(it.key());
  if (fresh.isEmpty()) return;
  m_changed.append(fresh);
  emit filesChanged(m_changed);
}

}  // namespace widget
