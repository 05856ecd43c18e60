#include "control/engine/report_table.h"

#include "control/data/field_values.h"
#include "control/engine/report_export.h"

namespace engine {

ReportTable::ReportTable(const report::ReportDocument& document, Values values)
    : m_document(document), m_values(values), m_grouped(document.reportTemplate().hasGroup) {
  const report::ReportTemplate& report = document.reportTemplate();
  // A grouped report says in its group headers which record belongs where;
  // the table carries that as a column of its own, first.
  if (m_grouped) {
    control::ExportColumn column;
    column.caption = document.groupCaption();
    column.width = 16;
    m_columns.append(column);
  }
  m_first = m_columns.size();
  for (qsizetype c = 0; c < report.columns.size(); ++c) {
    const report::ColumnDef& definition = report.columns[c];
    control::ExportColumn column;
    column.caption = definition.caption;
    column.numeric = definition.format.kind == report::ValueKind::Number;
    if (definition.format.kind == report::ValueKind::Date)
      column.dateFormat = SpreadsheetDateFormat(definition.format.datePattern);
    column.width = definition.width * 1.2;
    m_columns.append(column);
  }
}

qsizetype ReportTable::fieldOf(int column) const {
  const qsizetype field = m_first + column;
  return column >= 0 && field < m_columns.size() ? field : -1;
}

void ReportTable::appendRow(qint64 position, QStringList& fields) {
  m_document.formattedRow(position, m_cells);
  // A spreadsheet gets numbers as numbers and dates as dates (its own cell
  // format shows them); "16,384" or "2024. 3. 5." would be text there.
  if (m_values == Values::Spreadsheet) {
    m_document.rawRow(position, m_raw);
    for (qsizetype c = 0; c < m_cells.size() && c < m_raw.size() && m_first + c < m_columns.size(); ++c) {
      const control::ExportColumn& column = m_columns[m_first + c];
      double value = 0;
      qint64 key = 0;
      if ((column.numeric && control::ParseDouble(QStringView(m_raw[c]), &value)) ||
          (!column.dateFormat.isEmpty() && control::ParseDateTimeKey(QStringView(m_raw[c]), &key)))
        m_cells[c] = m_raw[c].trimmed();
    }
  }
  if (m_grouped) {
    const int group = m_document.groupAt(position);
    fields.append(group >= 0 ? m_document.index().groups[static_cast<std::size_t>(group)].value : QString());
  }
  fields.append(m_cells);
}

}  // namespace engine
