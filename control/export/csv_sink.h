#pragma once
// CSV as RFC 4180 has it, for spreadsheet programs: UTF-8 with a BOM (so
// that Korean text opens correctly), CR LF after every record, a field
// quoted when it holds a comma, a double quote, CR or LF, and quotes inside
// doubled. Cells that would start a formula are neutralised unless the
// caller asks for raw values (formula_guard.h).

#include "control/export/atomic_file.h"
#include "control/export/formula_guard.h"
#include "control/export/table_sink.h"

#include <QByteArray>

namespace control {

// One field as it appears in the file, in UTF-8.
void AppendCsvField(const QString& field, QByteArray& out);
// One record, CR LF included: a field per column (`numeric` says which
// columns are numeric), missing ones empty, extra ones dropped.
void AppendCsvRecord(const QStringList& fields, const QList<bool>& numeric, CellValues values, QByteArray& out);

class CsvSink : public TableSink {
 public:
  explicit CsvSink(const QString& targetPath, CellValues values = CellValues::Guarded);

  bool begin(const QList<ExportColumn>& columns, ExportError* error) override;
  bool writeRow(const QStringList& fields, ExportError* error) override;
  bool finish(ExportError* error) override;
  void cancel() override;
  RowEncoder rowEncoder() const override;
  bool writeEncoded(const QByteArray& rows, ExportError* error) override;

 private:
  bool appendRecord(const QStringList& fields, ExportError* error);
  bool flush(ExportError* error);

  AtomicFile m_file;
  QByteArray m_buffer;
  CellValues m_values;
  QList<bool> m_numeric;  // per column
};

}  // namespace control
