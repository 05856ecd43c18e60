#include "control/export/csv_sink.h"

namespace control {

namespace {
constexpr qsizetype kFlushBytes = 256 * 1024;
}

void AppendCsvField(const QString& field, QByteArray& out) {
  const QByteArray utf8 = field.toUtf8();
  const bool quote = utf8.contains(',') || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n');
  if (!quote) {
    out.append(utf8);
    return;
  }
  out.append('"');
  for (char c : utf8) {
    if (c == '"') out.append('"');
    out.append(c);
  }
  out.append('"');
}

CsvSink::CsvSink(const QString& targetPath, CellValues values) : m_file(targetPath), m_values(values) {}

bool CsvSink::begin(const QList<ExportColumn>& columns, ExportError* error) {
  if (!m_file.open(error)) return false;
  m_columnCount = columns.size();
  m_numeric.clear();
  for (const ExportColumn& column : columns) m_numeric.append(column.numeric);
  m_buffer.append("\xEF\xBB\xBF");
  QStringList captions;
  for (const ExportColumn& column : columns) captions.append(column.caption);
  return appendRecord(captions, error);
}

bool CsvSink::writeRow(const QStringList& fields, ExportError* error) {
  return appendRecord(fields, error);
}

bool CsvSink::appendRecord(const QStringList& fields, ExportError* error) {
  for (qsizetype k = 0; k < m_columnCount; ++k) {
    if (k > 0) m_buffer.append(',');
    if (k < fields.size()) AppendCsvField(GuardedCell(fields[k], m_numeric[k], m_values), m_buffer);
  }
  m_buffer.append("\r\n");
  return m_buffer.size() < kFlushBytes || flush(error);
}

bool CsvSink::flush(ExportError* error) {
  const bool ok = m_file.write(m_buffer.constData(), std::size_t(m_buffer.size()), error);
  m_buffer.clear();
  return ok;
}

bool CsvSink::finish(ExportError* error) {
  return flush(error) && m_file.commit(error);
}

void CsvSink::cancel() {
  m_buffer.clear();
  m_file.discard();
}

}  // namespace control
