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
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(encoded.constData());
    ::close(fd);
  }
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
  QByteArray pattern = QFile::encodeName(target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX.part"));
  const int fd = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    return fail(error, ExportErrorKind::CannotCreate, DetailText(DetailId::CannotCreateFileIn, {target.path()}), code);
  }
  m_fd = fd;
  m_open = true;
  m_temporary = QFile::decodeName(pattern);
  // Locked while this export lives, so that another export to the folder
  // can tell our temporary from one a killed export left behind.
  ::flock(m_fd, LOCK_EX | LOCK_NB);
  RemoveStaleTemporaries(target.path(), m_temporary);
  struct stat existing {};
  const mode_t mode = ::stat(QFile::encodeName(m_target).constData(), &existing) == 0
                          ? (existing.st_mode & 07777)
                          : (0666 & ~CurrentUmask());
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
  // The descriptor stays open for the lock only; the writer opens the file
  // by name and writes the same inode.
  if (m_fd >= 0) {
    m_lockFd = m_fd;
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
  if (::rename(temporary.constData(), QFile::encodeName(m_target).constData()) != 0) {
    const int code = errno;
    discard();
    return fail(error, ExportErrorKind::CannotReplace, DetailText(DetailId::CannotPutInPlace), code);
  }
  m_committed = true;
  m_open = false;
  closeLock();
  SyncDirectory(QFile::encodeName(QFileInfo(m_target).path()));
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
