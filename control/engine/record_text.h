#pragma once
// Records of a report as the text a spreadsheet pastes: the same columns
// and values as the CSV export (report_table.h), tab-separated, CR LF after
// each row, for the clipboard.

#include <QString>
#include <vector>

#include "control/engine/engine_error.h"
#include "control/engine/report_opener.h"

namespace engine {

// Records [first, end) in report order.
struct RecordRange {
  qint64 first = 0;
  qint64 end = 0;
  qint64 size() const { return end - first; }
  friend bool operator==(const RecordRange&, const RecordRange&) = default;
};

// The records of `ranges` (in report order, not overlapping), with the
// captions as the first row when `captions`. progress(done, total) counts
// records and may cancel; the text is only set on success.
EngineError RecordsAsText(const report::ReportDocument& document, const std::vector<RecordRange>& ranges,
                          bool captions, QString* text, const Progress& progress = {});

// The cell of template column `column` of the record at `position`, as the
// CSV export writes it; empty out of range.
QString RecordCellText(const report::ReportDocument& document, qint64 position, int column);

}  // namespace engine
