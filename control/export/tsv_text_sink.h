#pragma once
// A table as tab-separated text in memory, for the clipboard: what
// spreadsheets paste as cells. CR LF after every row (the last one too, as
// spreadsheets write it), a field quoted when it holds a tab, a double
// quote, CR or LF, and quotes inside doubled, so a pasted value keeps its
// line breaks and never spills into the next cell. Cells that would start a
// formula are neutralised as in the CSV export (formula_guard.h).

#include "control/export/formula_guard.h"
#include "control/export/table_sink.h"

namespace control {

// One field as it appears in the text.
void AppendTsvField(const QString& field, QString& out);

class TsvTextSink : public TableSink {
 public:
  // `captions`: the columns' captions as the first row.
  explicit TsvTextSink(bool captions, CellValues values = CellValues::Guarded)
      : m_captions(captions), m_values(values) {}

  bool begin(const QList<ExportColumn>& columns, ExportError* error) override;
  bool writeRow(const QStringList& fields, ExportError* error) override;
  bool finish(ExportError* error) override;
  void cancel() override;

  // The whole text once finish() succeeded; empty before and after cancel().
  const QString& text() const { return m_finished ? m_text : m_none; }
  QString takeText();

 private:
  void appendRecord(const QStringList& fields);

  bool m_captions;
  CellValues m_values;
  bool m_finished = false;
  qsizetype m_columnCount = 0;
  QList<bool> m_numeric;  // per column
  QString m_text;
  QString m_none;
};

}  // namespace control
