#pragma once
// What went wrong with an export, for the message a user sees.

#include <QString>

#include "control/text/detail_text.h"

namespace control {

enum class ExportErrorKind {
  None,
  CannotCreate,  // the temporary file next to the target could not be made
  WriteFailed,   // writing, syncing or closing failed (disk full, I/O error)
  CannotReplace, // the finished file could not be renamed onto the target
  Cancelled,     // the progress callback asked to stop
  Library,       // the XLSX library reported an error
};

struct ExportError {
  ExportErrorKind kind = ExportErrorKind::None;
  QString path;     // the target the user chose
  DetailText message;  // names the path and the problem (with strerror)

  bool ok() const { return kind == ExportErrorKind::None; }
};

}  // namespace control
