/*
 * Builds tab-separated text in memory: begin() keeps each column's numeric flag and may write a
 * caption row, writeRow() appends records, and finish() only marks the text ready for text() or
 * takeText(). cancel() and a failed allocation drop the text.
 */
#include "control/export/tsv_text_sink.h"

#include <new>
#include <utility>

namespace control {

void AppendTsvField(const QString& field, QString& out) {
  const bool quote = field.contains(u'\t') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
  if (!quote) {
    out += field;
    return;
  }
  out += u'"';
  for (QChar c : field) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
}

bool TsvTextSink::begin(const QList<ExportColumn>& columns, ExportError*) {
  m_text.clear();
  m_finished = false;
  m_columnCount = columns.size();
  m_numeric.clear();
  for (const ExportColumn& column : columns) m_numeric.append(column.numeric);
  if (m_captions) {
    QStringList captions;
    for (const ExportColumn& column : columns) captions.append(column.caption);
    appendRecord(captions);
  }
  return true;
}

bool TsvTextSink::writeRow(const QStringList& fields, ExportError* error) {
  try {
    appendRecord(fields);
  } catch (const std::bad_alloc&) {
    // The partial text is freed, not kept, once memory runs out.
    m_text = QString();
    if (error) {
      error->kind = ExportErrorKind::WriteFailed;
      error->message = DetailText(DetailId::TooManyRowsForMemory);
    }
    return false;
  }
  return true;
}

void TsvTextSink::appendRecord(const QStringList& fields) {
  for (qsizetype k = 0; k < m_columnCount; ++k) {
    if (k > 0) m_text += u'\t';
    // Missing fields leave an empty cell between the tabs, and fields beyond the column count are
    // never read.
    if (k < fields.size()) AppendTsvField(GuardedCell(fields[k], m_numeric[k], m_values), m_text);
  }
  m_text += QStringLiteral("\r\n");
}

bool TsvTextSink::finish(ExportError*) {
  m_finished = true;
  return true;
}

void TsvTextSink::cancel() {
  m_text = QString();
  m_finished = false;
}

QString TsvTextSink::takeText() {
  // Hands the text out once: a second call, or one made before finish(), gives an empty string.
  if (!m_finished) return {};
  m_finished = false;
  return std::exchange(m_text, QString());
}

}  // namespace control
