#pragma once
// The table a report gives to spreadsheets, in one place for every table
// export and for the clipboard: which columns (a grouped report's group
// value first, in a column of its own, then the template's columns) and
// each record's fields in them.

#include <QList>
#include <QStringList>

#include "control/export/table_sink.h"
#include "control/report/report_document.h"

namespace engine {

class ReportTable {
 public:
  // Shown: the text the report shows (CSV, clipboard). Spreadsheet: numbers
  // and dates unformatted where they read as such (XLSX formats them itself).
  enum class Values { Shown, Spreadsheet };

  ReportTable(const report::ReportDocument& document, Values values);

  const QList<control::ExportColumn>& columns() const { return m_columns; }
  // The field of template column `column` in a row; -1 when there is none.
  qsizetype fieldOf(int column) const;
  // Appends the fields of the record at `position` in report order.
  void appendRow(qint64 position, QStringList& fields);

 private:
  const report::ReportDocument& m_document;
  Values m_values;
  bool m_grouped;
  QList<control::ExportColumn> m_columns;
  qsizetype m_first = 0;  // the first template column's field
  QStringList m_cells, m_raw;
};

}  // namespace engine
