#pragma once
// PDF export: every page painted through ReportDocument::paintPage onto a
// QPdfWriter, the same path as the screen, with the report title and its
// groups as bookmarks. Written to a temporary file next
// to the target and renamed into place only when complete.

#include <QString>

#include "control/engine/engine_error.h"
#include "control/engine/report_opener.h"

namespace engine {

// progress(done pages, total pages); returning false cancels and leaves any
// existing file at `path` untouched.
EngineError ExportPdf(const report::ReportDocument& document, const QString& path, const Progress& progress = {});

}  // namespace engine
