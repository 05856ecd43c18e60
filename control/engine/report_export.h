#pragma once
// Export of an open report, the format chosen by the target's extension:
// .pdf (the painted pages), .csv and .xlsx (the table: the template's
// column captions as header, then every record in report order with the
// template's formatting; a grouped report's group value comes first, as a
// column of its own). Every export streams and appears under its name
// only when complete; a failed or cancelled export leaves an existing file
// as it was.

#include <QString>
#include <optional>

#include "control/engine/engine_error.h"
#include "control/engine/report_opener.h"
#include "control/export/formula_guard.h"

namespace engine {

enum class ExportFormat { Pdf, Csv, Xlsx };

// By extension, ignoring case; nullopt for anything else.
std::optional<ExportFormat> ExportFormatOf(const QString& path);

// progress(done, total): pages for PDF, records for CSV and XLSX. `values`:
// whether CSV cells that would start a formula are neutralised (the
// default) or written as shown; PDF and XLSX (where text cells are strings)
// are the same either way.
EngineError ExportReport(const report::ReportDocument& document, const QString& path, const Progress& progress = {},
                         control::CellValues values = control::CellValues::Guarded);

// The table exports on their own (used by ExportReport).
EngineError ExportTable(const report::ReportDocument& document, const QString& path, ExportFormat format,
                        const Progress& progress = {}, control::CellValues values = control::CellValues::Guarded);

// A spreadsheet number format showing dates as the Qt date-time `pattern`
// does ("yyyy-MM-dd HH:mm" gives "yyyy-mm-dd hh:mm").
QString SpreadsheetDateFormat(const QString& pattern);

}  // namespace engine
