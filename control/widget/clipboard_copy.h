#pragma once
// Selected records to the clipboard as the text spreadsheets paste (the CSV
// export's columns and values, tab-separated, CR LF): on a worker thread
// behind the export's progress dialog with its cancel button, so a million
// rows never freeze the window.

#include <vector>

#include "control/engine/engine_error.h"
#include "control/engine/record_text.h"
#include "control/widget/report_loader.h"

class QWidget;

namespace widget {

// Puts the records of `ranges` on the clipboard, with the captions first
// when `captions`. The clipboard is only replaced once the whole text is
// ready; a cancelled or failed copy leaves it as it was (a failure is
// shown in a message box). The rows copied; -1 when nothing was copied.
qint64 CopyRecordsToClipboard(QWidget* parent, SharedDocument document, const std::vector<engine::RecordRange>& ranges,
                              bool captions, engine::MessageLanguage language);

// One cell as the CSV export writes it; false when there is no such cell
// or the data file changed under the report (nothing is copied then).
bool CopyCellToClipboard(const report::ReportDocument& document, qint64 position, int column);

}  // namespace widget
