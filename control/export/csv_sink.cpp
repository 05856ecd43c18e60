/*
 * Encodes table rows as CSV bytes and writes them through an AtomicFile. begin() opens the file,
 * records which columns are numeric and buffers the BOM and the caption row, writeRow() buffers
 * records, and finish() flushes and commits; cancel() drops the buffer and discards the temporary.
 * rowEncoder() hands out a copy of the encoding so that rows encoded elsewhere can come back
 * through writeEncoded().
 */
#include "control/export/csv_sink.h"

namespace control {

namespace {
// Checked after each record, so one flush can exceed this by up to a record.
constexpr qsizetype kFlushBytes = 256 * 1024;
}

void AppendCsvField(const QString& field, QByteArray& out) {
  // The characters that call for quotes are ASCII, so the UTF-16 text says
  // as much as its UTF-8 would; plain ASCII, the usual cell, is copied over
  // without a conversion.
  bool quote = false, ascii = true;
  for (const QChar c : field) {
    const char16_t u = c.unicode();
    quote = quote || u == u',' || u == u'"' || u == u'\r' || u == u'\n';
    ascii = ascii && u < 0x80;
  }
  // Every UTF-16 unit is below 0x80, so each equals its UTF-8 byte and is copied directly.
  if (!quote && ascii) {
    const qsizetype at = out.size();
    out.resize(at + field.size());
    char* to = out.data() + at;
    for (const QChar c : field) *to++ = char(c.unicode());
    return;
  }
  const QByteArray utf8 = field.toUtf8();
  if (!quote) {
    out.append(utf8);
    return;
  }
  out.append('"');
  for (char c : utf8) {
    // Doubling quotes byte by byte is sound because 0x22 never occurs inside a multibyte UTF-8
    // sequence.
    if (c == '"') out.append('"');
    out.append(c);
  }
  out.append('"');
}

void AppendCsvRecord(const QStringList& fields, const QList<bool>& numeric, CellValues values, QByteArray& out) {
  // The column count decides the field count: with three columns and fields {a, b}, the record is
  // "a,b," then CR LF.
  for (qsizetype k = 0; k < numeric.size(); ++k) {
    if (k > 0) out.append(',');
    if (k < fields.size()) AppendCsvField(GuardedCell(fields[k], numeric[k], values), out);
  }
  out.append("\r\n");
}

CsvSink::CsvSink(const QString& targetPath, CellValues values) : m_file(targetPath), m_values(values) {}

bool CsvSink::begin(const QList<ExportColumn>& columns, ExportError* error) {
  if (!m_file.open(error)) return false;
  m_numeric.clear();
  for (const ExportColumn& column : columns) m_numeric.append(column.numeric);
  m_buffer.append("\xEF\xBB\xBF");
  QStringList captions;
  for (const ExportColumn& column : columns) captions.append(column.caption);
  return appendRecord(captions, error);
}

bool CsvSink::writeRow(const QStringList& fields, ExportError* error) { return appendRecord(fields, error); }

bool CsvSink::appendRecord(const QStringList& fields, ExportError* error) {
  AppendCsvRecord(fields, m_numeric, m_values, m_buffer);
  return m_buffer.size() < kFlushBytes || flush(error);
}

RowEncoder CsvSink::rowEncoder() const {
  return [numeric = m_numeric, values = m_values](const QStringList& fields, QByteArray& out) {
    AppendCsvRecord(fields, numeric, values, out);
  };
}

bool CsvSink::writeEncoded(const QByteArray& rows, ExportError* error) {
  // Buffered records go out first so that the encoded rows follow them in order.
  if (!m_buffer.isEmpty() && !flush(error)) return false;
  return m_file.write(rows.constData(), std::size_t(rows.size()), error);
}

bool CsvSink::flush(ExportError* error) {
  const bool ok = m_file.write(m_buffer.constData(), std::size_t(m_buffer.size()), error);
  // The buffer is cleared even when the write fails, since AtomicFile::write has then already
  // discarded the temporary.
  m_buffer.clear();
  return ok;
}

bool CsvSink::finish(ExportError* error) { return flush(error) && m_file.commit(error); }

void CsvSink::cancel() {
  m_buffer.clear();
  m_file.discard();
}

}  // namespace control
