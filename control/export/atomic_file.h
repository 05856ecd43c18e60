#pragma once
// Writing a file so that the name the user chose only ever holds a complete
// file: everything goes to a temporary file in the same directory, which is
// synced and renamed onto the target at the end. Until then an existing
// target stays as it was; a failed or abandoned write removes the temporary.
// A target that is a symbolic link stays one: the file at the end of its
// chain of links is replaced (or created, where a dangling link points).

#include "control/export/export_error.h"

#include <QString>

#include <cstddef>

namespace control {

class AtomicFile {
 public:
  explicit AtomicFile(const QString& targetPath);
  ~AtomicFile();  // discards unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file ".<name>.XXXXXX.part" next to the target
  // (next to the file a link leads to, named after that file),
  // with the target's permissions when it exists, else 0666 less the umask,
  // and removes such temporaries that earlier exports, killed midway, left
  // in that folder.
  bool open(ExportError* error);
  // Appends bytes; a short write, EFBIG or ENOSPC fails with the reason.
  bool write(const char* data, std::size_t size, ExportError* error);
  // For a library that writes the file by name itself: closes our
  // descriptor; the library writes temporaryPath(), then commit() as usual.
  void releaseForExternalWriter();
  // Syncs, closes and renames the temporary onto the target.
  bool commit(ExportError* error);
  // Removes the temporary; the target is untouched.
  void discard();

  const QString& targetPath() const { return m_target; }
  const QString& temporaryPath() const { return m_temporary; }
  // The open temporary, for a writer that needs a device; -1 when closed.
  int descriptor() const { return m_fd; }

 private:
  bool fail(ExportError* error, ExportErrorKind kind, const DetailText& problem, int code);
  void closeLock();

  QString m_target;
  QString m_final;  // the target with its links followed: what commit() replaces
  QString m_temporary;
  int m_fd = -1;
  int m_lockFd = -1;  // the temporary's lock, held until it is renamed or removed
  bool m_open = false;
  bool m_committed = false;
};

}  // namespace control
