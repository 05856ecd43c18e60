#pragma once
// The engine without a window, end to end: the parameter text the module
// hands the control, then the report it names, exported to a file whose
// extension chooses the format. What `reportctl export` runs.

#include <QString>
#include <QStringView>

#include "control/engine/engine_error.h"
#include "control/engine/report_opener.h"
#include "control/export/formula_guard.h"
#include "control/request/report_request.h"

namespace engine {

// Korean when the repository root's last folder is KO (the module's Korean
// report folder), else English: the language of the control's messages.
MessageLanguage MessageLanguageOf(const control::ReportRequest& request);

// progress(done, total) is called while the data file is read (bytes) and
// again while exporting (pages or records). `values`: see ExportReport.
EngineError ExportFromParameterText(QStringView parameterText, const QString& outputPath, const Progress& progress = {},
                                    control::CellValues values = control::CellValues::Guarded);

}  // namespace engine
