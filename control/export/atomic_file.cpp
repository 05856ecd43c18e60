#include "control/export/atomic_file.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace control {

namespace {

// The process umask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t CurrentUmask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("Umask:")) {
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) return static_cast<mode_t>(mask);
      }
    }
  }
  return 022;
}

void SyncDirectory(const QByteArray& directory) {
  const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);  // best effort: the rename is already done
    ::close(fd);
  }
}

// Whether `path` still names the file open at `fd`.
bool StillNamed(const QByteArray& path, int fd) {
  struct stat named {};
  struct stat open {};
  return ::stat(path.constData(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

// Removes the temporaries that exports killed midway left in `directory`:
// ours by name, and no longer locked by the export that made them.
void RemoveStaleTemporaries(const QString& directory, const QString& own) {
  static const QRegularExpression ours(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.part$"));
  const QStringList names = QDir(directory).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
  for (const QString& name : names) {
    const QString path = directory + u'/' + name;
    if (path == own || !ours.match(name).hasMatch()) continue;
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    // A live export holds its lock; one that has just made its file and not
    // yet locked it finds the file gone and makes another (see open()).
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        StillNamed(encoded, fd))
      ::unlink(encoded.constData());
    ::close(fd);
  }
}

// Makes the temporary "<prefix>.XXXXXX.part" and locks it, so that another
// export to the folder can tell it from one a killed export left behind.
// That export may take it for such a one before the lock is ours: then its
// name is gone, and another is made. The descriptor, or -1 with errno set.
int CreateLockedTemporary(const QByteArray& prefix, QByteArray* path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray pattern = prefix + ".XXXXXX.part";
    const int fd = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (fd < 0) return -1;
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0 && StillNamed(pattern, fd)) {
      *path = pattern;
      return fd;
    }
    const int code = errno;
    if (locked != 0) ::unlink(pattern.constData());
    ::close(fd);
    if (locked != 0) {
      errno = code;
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

// The file a write to `path` ends up in: symbolic links followed, however
// many, to the last name, which need not exist (a dangling link is written
// where it points). Empty with errno set when the chain loops or cannot be read.
QByteArray FinalPath(const QByteArray& path) {
  QByteArray current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    QByteArray link(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(current.constData(), link.data(), std::size_t(link.size()));
    if (n < 0 || n >= link.size()) {
      if (n >= 0) errno = ENAMETOOLONG;
      return {};
    }
    link.truncate(n);
    if (!link.startsWith('/')) {
      const qsizetype slash = current.lastIndexOf('/');
      link.prepend(slash >= 0 ? current.left(slash + 1) : QByteArray());
    }
    current = link;
  }
  errno = ELOOP;
  return {};
}

}  // namespace

AtomicFile::AtomicFile(const QString& targetPath) : m_target(targetPath) {}

AtomicFile::~AtomicFile() {
  if (!m_committed) discard();
}

bool AtomicFile::fail(ExportError* error, ExportErrorKind kind, const DetailText& problem, int code) {
  if (error != nullptr) {
    error->kind = kind;
    error->path = m_target;
    error->message = code != 0 ? DetailText(DetailId::ExportProblemWithCode,
                                            {m_target, problem, QString::fromLocal8Bit(std::strerror(code))})
                               : DetailText(DetailId::ExportProblem, {m_target, problem});
  }
  return false;
}

bool AtomicFile::open(ExportError* error) {
  const QFileInfo target(m_target);
  if (m_target.isEmpty() || target.fileName().isEmpty()) {
    return fail(error, ExportErrorKind::CannotCreate, DetailText(DetailId::NoFileNameGiven), 0);
  }
  if (target.isDir()) {
    return fail(error, ExportErrorKind::CannotCreate, DetailText(DetailId::TargetIsADirectory), 0);
  }
  // A link stays a link: the file it leads to is the one replaced, so the
  // temporary goes beside that file (a rename cannot cross file systems).
  const QByteArray finalPath = FinalPath(QFile::encodeName(m_target));
  if (finalPath.isEmpty()) {
    const int code = errno;
    return fail(error, ExportErrorKind::CannotCreate, DetailText(DetailId::CannotCreateFileIn, {target.path()}), code);
  }
  m_final = QFile::decodeName(finalPath);
  const QFileInfo final(m_final);
  QByteArray temporary;
  m_fd = CreateLockedTemporary(QFile::encodeName(final.path() + QStringLiteral("/.") + final.fileName()), &temporary);
  // The lock belongs to the open file, not to a descriptor: a second
  // descriptor holds it until the temporary is renamed or removed, whoever
  // closes the first (a library writing by name, commit()).
  if (m_fd >= 0) m_lockFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
  if (m_fd < 0 || m_lockFd < 0) {
    const int code = errno;
    if (m_fd >= 0) {
      ::unlink(temporary.constData());
      ::close(m_fd);
      m_fd = -1;
    }
    return fail(error, ExportErrorKind::CannotCreate, DetailText(DetailId::CannotCreateFileIn, {final.path()}), code);
  }
  m_temporary = QFile::decodeName(temporary);
  m_open = true;
  RemoveStaleTemporaries(final.path(), m_temporary);
  struct stat existing {};
  const mode_t mode =
      ::stat(finalPath.constData(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~CurrentUmask());
  ::fchmod(m_fd, mode);
  return true;
}

bool AtomicFile::write(const char* data, std::size_t size, ExportError* error) {
  if (m_fd < 0) return fail(error, ExportErrorKind::WriteFailed, DetailText(DetailId::FileNotOpen), 0);
  while (size > 0) {
    const ssize_t n = ::write(m_fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      discard();
      return fail(error, ExportErrorKind::WriteFailed, DetailText(DetailId::WritingFailed), code);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void AtomicFile::releaseForExternalWriter() {
  // The writer opens the file by name and writes the same inode; the lock
  // stays with the second descriptor.
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

void AtomicFile::closeLock() {
  if (m_lockFd >= 0) {
    ::close(m_lockFd);
    m_lockFd = -1;
  }
}

bool AtomicFile::commit(ExportError* error) {
  if (!m_open) return fail(error, ExportErrorKind::WriteFailed, DetailText(DetailId::FileNotOpen), 0);
  const QByteArray temporary = QFile::encodeName(m_temporary);
  if (m_fd < 0) {
    // Written by someone else: open it again just to sync it.
    m_fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
      const int code = errno;
      discard();
      return fail(error, ExportErrorKind::WriteFailed, DetailText(DetailId::WrittenFileGone), code);
    }
  }
  if (::fsync(m_fd) != 0) {
    const int code = errno;
    discard();
    return fail(error, ExportErrorKind::WriteFailed, DetailText(DetailId::SyncFailed), code);
  }
  const int closed = ::close(m_fd);
  m_fd = -1;
  if (closed != 0) {
    const int code = errno;
    discard();
    return fail(error, ExportErrorKind::WriteFailed, DetailText(DetailId::ClosingFailed), code);
  }
  if (::rename(temporary.constData(), QFile::encodeName(m_final).constData()) != 0) {
    const int code = errno;
    discard();
    return fail(error, ExportErrorKind::CannotReplace, DetailText(DetailId::CannotPutInPlace), code);
  }
  m_committed = true;
  m_open = false;
  closeLock();
  SyncDirectory(QFile::encodeName(QFileInfo(m_final).path()));
  return true;
}

void AtomicFile::discard() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (m_open) {
    ::unlink(QFile::encodeName(m_temporary).constData());
    m_open = false;
  }
  closeLock();
}

}  // namespace control
