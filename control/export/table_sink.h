#pragma once
// A table written row by row to a file: the common face of the CSV and XLSX
// exports. Nothing of a report template is known here; the caller decides
// which columns and which text. Rows go straight to the file (or the
// library's own temporary storage), so memory does not grow with the row
// count. The target only appears, complete, when finish() succeeds.

#include "control/export/export_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace control {

struct ExportColumn {
  QString caption;
  // Cells that read as numbers (field_values.h rules) are written as numbers
  // where the format has them (XLSX); others stay text.
  bool numeric = false;
  // Width in characters where the format has widths; 0 leaves the default.
  double width = 0;
  // Cells that read as dates (field_values.h rules) are written as dates
  // shown with this spreadsheet number format (XLSX); others stay text.
  // Empty: not a date column.
  QString dateFormat;
};

// Appends one row as the file holds it; free of shared state, so rows can
// be encoded on several threads at once.
using RowEncoder = std::function<void(const QStringList& fields, QByteArray& out)>;

class TableSink {
 public:
  virtual ~TableSink() = default;  // without finish(): the target is untouched
  // Opens the temporary file and writes the header.
  virtual bool begin(const QList<ExportColumn>& columns, ExportError* error) = 0;
  // One row; missing fields are written empty, extra ones are dropped.
  virtual bool writeRow(const QStringList& fields, ExportError* error) = 0;
  // Completes the file and puts it in place under the target's name.
  virtual bool finish(ExportError* error) = 0;
  // Abandons the export: the temporary is removed, the target untouched.
  virtual void cancel() = 0;
  // After begin(), for a format whose rows are bytes of their own: the
  // encoder, and writeEncoded() taking rows it made, in order, in place of
  // writeRow(). Null where rows must go through writeRow().
  virtual RowEncoder rowEncoder() const { return nullptr; }
  virtual bool writeEncoded(const QByteArray& rows, ExportError* error) {
    (void)rows;
    (void)error;
    return false;
  }
};

}  // namespace control
