#include "control/export/table_export.h"

#include <algorithm>

namespace control {

bool ExportTable(TableSink& sink, const QList<ExportColumn>& columns, qint64 rowCount,
                 const RowSource& rows, const ExportProgress& progress, ExportError* error,
                 qint64 progressInterval) {
  ExportError ignored;
  ExportError& err = error != nullptr ? *error : ignored;
  err = ExportError{};
  if (!sink.begin(columns, &err)) return false;
  const qint64 interval = std::max<qint64>(1, progressInterval);
  QStringList fields;
  for (qint64 i = 0; i < rowCount; ++i) {
    if (progress && i % interval == 0 && !progress(i, rowCount)) {
      sink.cancel();
      err.kind = ExportErrorKind::Cancelled;
      err.message = DetailText(DetailId::ExportCancelled);
      return false;
    }
    fields.clear();
    if (!rows(i, fields, &err) || !sink.writeRow(fields, &err)) {
      sink.cancel();
      return false;
    }
  }
  // Asked once more before the file is put in place: the last moment a
  // caller can still refuse what was written.
  if (progress && !progress(rowCount, rowCount)) {
    sink.cancel();
    err.kind = ExportErrorKind::Cancelled;
    err.message = DetailText(DetailId::ExportCancelled);
    return false;
  }
  return sink.finish(&err);
}

}  // namespace control
