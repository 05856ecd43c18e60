/*
 * Turns chosen record ranges into the tab-separated text a spreadsheet pastes, and one record's
 * cell into its exported text. RecordsAsText waits for the background record order, checks every
 * range against the record count, then gives ExportTable a row source that maps the running row
 * number onto the ranges. The text is handed over only when the export succeeded and the data was
 * still intact afterwards.
 */
#include "control/engine/record_text.h"

#include "control/engine/report_table.h"
#include "control/export/table_export.h"
#include "control/export/tsv_text_sink.h"

namespace engine {

EngineError RecordsAsText(const report::ReportDocument& document, const std::vector<RecordRange>& ranges,
                          bool captions, QString* text, const Progress& progress) {
  // The records' order may still be completing in the background.
  while (!document.index().isOrderComplete()) {
    if (progress && !progress(0, 0)) return {EngineErrorKind::Cancelled, {}, {}};
    // Each pass gives the caller a chance to cancel; a failed order is reported as out of memory,
    // with no path because no file is involved.
    if (document.waitForOrder(100) && document.index().order->failed())
      return {EngineErrorKind::OutOfMemory, {}, {control::DetailText(control::DetailId::RecordsNotSorted)}};
  }
  qint64 count = 0;
  for (const RecordRange& range : ranges) {
    // An empty range (first == end) passes and adds nothing to the count.
    if (range.first < 0 || range.end > document.recordCount() || range.first > range.end)
      return {EngineErrorKind::ExportFailed, {}, {control::DetailText(control::DetailId::SelectionNotInReport)}};
    count += range.size();
  }
  ReportTable table(document, ReportTable::Values::Shown);
  // Rows are asked for in order: walk the ranges with a cursor.
  std::size_t range = 0;
  qint64 rangeStart = 0;  // row number of ranges[range].first
  const control::RowSource rows = [&](qint64 i, QStringList& fields, control::ExportError*) {
    // Skips spent and empty ranges, so rows must arrive in ascending order. With ranges [10,12)
    // and [20,25), row 2 moves rangeStart to 2 and the cursor to the second range, giving record
    // 20 + (2 - 2) = 20.
    while (i - rangeStart >= ranges[range].size()) {
      rangeStart += ranges[range].size();
      ++range;
    }
    table.appendRow(ranges[range].first + (i - rangeStart), fields);
    return true;
  };
  control::TsvTextSink sink(captions);
  control::ExportError error;
  const control::ExportProgress exportProgress = progress ? control::ExportProgress(progress) : control::ExportProgress();
  if (!control::ExportTable(sink, table.columns(), count, rows, exportProgress, &error)) {
    if (error.kind == control::ExportErrorKind::Cancelled) return {EngineErrorKind::Cancelled, {}, {}};
    // Any failure other than cancelling is reported as out of memory, since the text is built in
    // memory.
    return {EngineErrorKind::OutOfMemory, {}, {error.message}};
  }
  // Made from bytes a writer took away: nothing goes to the clipboard.
  if (!document.dataIntact()) return DataChangedError(document);
  *text = sink.takeText();
  return {};
}

QString RecordCellText(const report::ReportDocument& document, qint64 position, int column) {
  if (position < 0 || position >= document.recordCount()) return {};
  ReportTable table(document, ReportTable::Values::Shown);
  const qsizetype field = table.fieldOf(column);
  // A negative field means the column has no field in the row, so the cell is empty.
  if (field < 0) return {};
  QStringList fields;
  table.appendRow(position, fields);
  return fields.value(field);
}

}  // namespace engine
