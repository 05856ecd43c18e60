#pragma once
// Notices when a report's files change on disk while it is shown: size,
// modification time or status-change time differ from when the report was
// read, or the file appeared or went. Editors and generators often replace
// a file by renaming a new one over it, which silently drops a file-system
// watch; the watch is therefore renewed after every change and backed by a
// slow poll of the same stamps.

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace widget {

// What the watch compares: cheap to read, and different after any rewrite
// or replacement that a reader would call a change.
struct FileStamp {
  bool exists = false;
  qint64 size = -1;
  qint64 modifiedMs = -1;
  qint64 statusChangedMs = -1;

  static FileStamp Of(const QString& path);
  bool operator==(const FileStamp&) const = default;
};

class ReloadWatch : public QObject {
  Q_OBJECT
 public:
  explicit ReloadWatch(QObject* parent = nullptr);

  // Watches `paths` from now on, taking their present state as unchanged.
  void watch(const QStringList& paths);
  void clear();
  // The watched files that differ from the state taken by watch().
  QStringList changedFiles() const { return m_changed; }
  // Milliseconds between two polls (the back-up for lost watches).
  void setPollInterval(int ms) { m_poll.setInterval(ms); }

 signals:
  // A watched file differs from its stamp; once per file until watch() again.
  void filesChanged(const QStringList& changed);

 private:
  void check();
  void rewatch();

  QFileSystemWatcher m_watcher;
  QTimer m_poll;
  QTimer m_settle;
  QHash<QString, FileStamp> m_baseline;
  QStringList m_changed;
};

}  // namespace widget
