#include "control/engine/report_export.h"

#include <QFileInfo>
#include <memory>

#include "control/engine/pdf_export.h"
#include "control/engine/report_table.h"
#include "control/export/csv_sink.h"
#include "control/export/table_export.h"
#include "control/export/xlsx_sink.h"

namespace engine {
namespace {

EngineError FromExportError(const control::ExportError& error, const QString& path) {
  if (error.kind == control::ExportErrorKind::Cancelled) return {EngineErrorKind::Cancelled, path, {}};
  return {EngineErrorKind::ExportFailed, path, {error.message}};
}

}  // namespace

std::optional<ExportFormat> ExportFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"pdf") return ExportFormat::Pdf;
  if (suffix == u"csv") return ExportFormat::Csv;
  if (suffix == u"xlsx") return ExportFormat::Xlsx;
  return std::nullopt;
}

EngineError ExportReport(const report::ReportDocument& document, const QString& path, const Progress& progress,
                         control::CellValues values) {
  const std::optional<ExportFormat> format = ExportFormatOf(path);
  if (!format) return {EngineErrorKind::ExportUnsupported, path, {}};
  // The records' order may still be completing in the background: wait for
  // it here, telling the caller (no total yet) and letting it cancel.
  while (!document.index().isOrderComplete()) {
    if (progress && !progress(0, 0)) return {EngineErrorKind::Cancelled, path, {}};
    if (document.waitForOrder(100) && document.index().order->failed())
      return {EngineErrorKind::OutOfMemory, path, {control::DetailText(control::DetailId::RecordsNotSorted)}};
  }
  // Bytes used in place that a writer took away read as zeros: asked at
  // every step and last just before the file is put in place, so that such
  // an export never replaces the target.
  bool changed = false;
  const Progress guarded = [&](qint64 done, qint64 total) {
    if (progress && !progress(done, total)) return false;
    changed = !document.dataIntact();
    return !changed;
  };
  const EngineError error = *format == ExportFormat::Pdf ? ExportPdf(document, path, guarded)
                                                         : ExportTable(document, path, *format, guarded, values);
  if (changed) return DataChangedError(document);
  return error;
}

EngineError ExportTable(const report::ReportDocument& document, const QString& path, ExportFormat format,
                        const Progress& progress, control::CellValues values) {
  std::unique_ptr<control::TableSink> sink;
  control::XlsxSink* xlsx = nullptr;
  if (format == ExportFormat::Csv) {
    sink = std::make_unique<control::CsvSink>(path, values);
  } else if (format == ExportFormat::Xlsx) {
    auto workbook = std::make_unique<control::XlsxSink>(path);
    xlsx = workbook.get();
    sink = std::move(workbook);
  } else {
    return {EngineErrorKind::ExportUnsupported, path, {}};
  }

  // CSV carries the text the report shows; XLSX formats values itself.
  const ReportTable::Values kind =
      format == ExportFormat::Xlsx ? ReportTable::Values::Spreadsheet : ReportTable::Values::Shown;
  const ReportTable table(document, kind);
  // A table of its own for each thread that reads records.
  const control::RowSources rows = [&document, kind] {
    auto own = std::make_shared<ReportTable>(document, kind);
    return [own](qint64 i, QStringList& fields, control::ExportError*) {
      own->appendRow(i, fields);
      return true;
    };
  };
  control::ExportError error;
  const control::ExportProgress exportProgress =
      progress ? control::ExportProgress(progress) : control::ExportProgress();
  if (!control::ExportTable(*sink, table.columns(), document.recordCount(), rows, exportProgress, &error))
    return FromExportError(error, path);
  EngineError done;
  if (xlsx != nullptr) done.cellsCut = xlsx->truncatedCells();
  return done;
}

QString SpreadsheetDateFormat(const QString& pattern) {
  if (pattern.isEmpty()) return QStringLiteral("yyyy-mm-dd hh:mm");
  // Qt's letters to a spreadsheet's: M (month) and m (minute) are both "m"
  // there, told apart by the hour or second beside them; "H" is "h"; "AP"
  // is "AM/PM". Quoted text stays quoted.
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar ch = pattern[i];
    if (ch == u'\'') {
      quoted = !quoted;
      out += u'"';
      continue;
    }
    if (quoted) {
      out += ch;
      continue;
    }
    if (ch == u'A' || ch == u'a') {
      out += QStringLiteral("AM/PM");
      if (i + 1 < pattern.size() && (pattern[i + 1] == u'P' || pattern[i + 1] == u'p')) ++i;
    } else if (ch == u'M' || ch == u'm' || ch == u'H' || ch == u'h' || ch == u'd' || ch == u'y' || ch == u's') {
      out += ch.toLower();
    } else if (ch.isLetter()) {
      out += u'\\';
      out += ch;
    } else {
      out += ch;
    }
  }
  if (quoted) out += u'"';
  return out;
}

}  // namespace engine
