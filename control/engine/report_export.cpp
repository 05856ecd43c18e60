#include "control/engine/report_export.h"

#include <QFileInfo>
#include <memory>

#include "control/data/field_values.h"
#include "control/engine/pdf_export.h"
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

EngineError ExportReport(const report::ReportDocument& document, const QString& path, const Progress& progress) {
  const std::optional<ExportFormat> format = ExportFormatOf(path);
  if (!format) return {EngineErrorKind::ExportUnsupported, path, {}};
  // The records' order may still be completing in the background: wait for
  // it here, telling the caller (no total yet) and letting it cancel.
  while (!document.index().isOrderComplete()) {
    if (progress && !progress(0, 0)) return {EngineErrorKind::Cancelled, path, {}};
    if (document.waitForOrder(100) && document.index().order->failed())
      return {EngineErrorKind::OutOfMemory, path, {QStringLiteral("the records could not be sorted")}};
  }
  if (*format == ExportFormat::Pdf) return ExportPdf(document, path, progress);
  return ExportTable(document, path, *format, progress);
}

EngineError ExportTable(const report::ReportDocument& document, const QString& path, ExportFormat format,
                        const Progress& progress) {
  const report::ReportTemplate& report = document.reportTemplate();
  QList<control::ExportColumn> columns;
  for (qsizetype c = 0; c < report.columns.size(); ++c) {
    const report::ColumnDef& definition = report.columns[c];
    control::ExportColumn column;
    column.caption = definition.caption;
    column.numeric = definition.format.kind == report::ValueKind::Number;
    column.width = definition.width * 1.2;
    columns.append(column);
  }
  std::unique_ptr<control::TableSink> sink;
  if (format == ExportFormat::Csv) sink = std::make_unique<control::CsvSink>(path);
  else if (format == ExportFormat::Xlsx) sink = std::make_unique<control::XlsxSink>(path);
  else return {EngineErrorKind::ExportUnsupported, path, {}};

  // A spreadsheet gets numbers as numbers (its own cell format shows them);
  // "16,384" would be text there. CSV carries the text the report shows.
  const bool rawNumbers = format == ExportFormat::Xlsx;
  QStringList raw;
  const control::RowSource rows = [&](qint64 i, QStringList& fields, control::ExportError*) {
    document.formattedRow(i, fields);
    if (rawNumbers) {
      document.rawRow(i, raw);
      for (qsizetype c = 0; c < columns.size() && c < fields.size() && c < raw.size(); ++c) {
        double value = 0;
        if (columns[c].numeric && control::ParseDouble(QStringView(raw[c]), &value)) fields[c] = raw[c].trimmed();
      }
    }
    return true;
  };
  control::ExportError error;
  const control::ExportProgress exportProgress = progress ? control::ExportProgress(progress) : control::ExportProgress();
  if (!control::ExportTable(*sink, columns, document.recordCount(), rows, exportProgress, &error))
    return FromExportError(error, path);
  return {};
}

}  // namespace engine
