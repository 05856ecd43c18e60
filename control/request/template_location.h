#pragma once
// Where the template named by the parameter text lies on disk. The report
// name is a path below the repository root and must stay below it: a name
// that climbs out with "..", names a drive, or reaches out through a
// symbolic link is refused, so a parameter text cannot make the control
// read arbitrary files.

#include <QString>

#include "control/text/detail_text.h"

namespace control {

// A path as the module writes it (backslashes) turned into a file-system
// path: every '\' becomes '/'.
QString ModulePathToFileSystem(const QString& modulePath);

enum class TemplateLocationError {
  None,
  NoRoot,        // the root path is empty
  NoReportName,  // the report name is empty or only separators
  OutsideRoot,   // "..", a drive letter, or a link pointing out of the root
  NotFound,      // the template file does not exist
  NotAFile,      // it exists but is a directory or the like
};

struct TemplateLocation {
  TemplateLocationError error = TemplateLocationError::None;
  QString path;     // the file-system path (also set for NotFound and NotAFile)
  DetailText message;  // names the path and the problem; empty when ok

  bool ok() const { return error == TemplateLocationError::None; }
};

// root and reportName as in the parameter text: module paths, the report
// name usually with a leading '/' or '\'. Leading separators of the name are
// dropped, "." elements skipped and ".." elements resolved lexically; the
// result must stay below the root. When the file exists, its canonical path
// must lie below the root's canonical path as well.
TemplateLocation LocateTemplate(const QString& root, const QString& reportName);

}  // namespace control
