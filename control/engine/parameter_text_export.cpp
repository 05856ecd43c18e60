/*
 * Runs the windowless pipeline for an export: the parameter text is parsed into a source, the
 * report is opened and then exported, and the first failing stage's error is returned unchanged.
 */
#include "control/engine/parameter_text_export.h"

#include "control/engine/report_export.h"
#include "control/engine/report_source.h"

namespace engine {

// Backslashes become slashes and trailing slashes are dropped, so "C:\Reports\ko\" ends in "ko"
// and gives Korean; a root without any slash is compared whole.
MessageLanguage MessageLanguageOf(const control::ReportRequest& request) {
  QString root = request.rootPath;
  root.replace(u'\\', u'/');
  while (root.endsWith(u'/')) root.chop(1);
  const QString last = root.mid(root.lastIndexOf(u'/') + 1);
  return last.compare(QStringLiteral("KO"), Qt::CaseInsensitive) == 0 ? MessageLanguage::Korean
                                                                      : MessageLanguage::English;
}

EngineError ExportFromParameterText(QStringView parameterText, const QString& outputPath, const Progress& progress,
                                    control::CellValues values) {
  // Refuse an unknown format before reading a large data file for nothing.
  if (!ExportFormatOf(outputPath)) return {EngineErrorKind::ExportUnsupported, outputPath, {}};
  EngineError error;
  // The error is reported through the pointer and must be checked before OpenReport runs.
  const ReportSource source = SourceFromRequest(control::ParseReportRequest(parameterText), &error);
  if (!error.ok()) return error;
  OpenedReport opened = OpenReport(source, progress);
  // A null document means opened.error holds the reason.
  if (!opened.document) return opened.error;
  return ExportReport(*opened.document, outputPath, progress, values);
}

}  // namespace engine
