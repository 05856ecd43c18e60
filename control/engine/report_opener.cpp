/*
 * Opens a report from a template file and a data file. The template is parsed first, then the data
 * file is read with an index builder as its visitor, so the index is built in the same pass. A
 * ReportDocument is made only when the template binds to the data, the builder reached its end and
 * the data is intact. Otherwise the OpenedReport carries an error and no document. The document's
 * Korean flag is set last, and then its background order completion is started.
 */
#include "control/engine/report_opener.h"

#include <QDir>
#include <QFileInfo>

#include "control/data/data_file.h"
#include "control/report/report_index.h"
#include "control/report/template_parser.h"

namespace engine {
namespace {

// Maps a data-file error to an engine error; NotAFile and Unreadable both become DataUnreadable.
EngineErrorKind KindOf(control::DataErrorKind kind) {
  switch (kind) {
    case control::DataErrorKind::None: return EngineErrorKind::None;
    case control::DataErrorKind::NotFound: return EngineErrorKind::DataNotFound;
    case control::DataErrorKind::NotAFile:
    case control::DataErrorKind::Unreadable: return EngineErrorKind::DataUnreadable;
    case control::DataErrorKind::Empty: return EngineErrorKind::DataEmpty;
    case control::DataErrorKind::TooLarge: return EngineErrorKind::DataTooLarge;
    case control::DataErrorKind::OutOfMemory: return EngineErrorKind::OutOfMemory;
    case control::DataErrorKind::Cancelled: return EngineErrorKind::Cancelled;
    case control::DataErrorKind::Changed: return EngineErrorKind::DataChanged;
  }
  // Reached only for a value that matches none of the cases above.
  return EngineErrorKind::DataUnreadable;
}

control::DetailTexts Details(const report::TemplateIssues& issues) {
  control::DetailTexts details;
  for (const report::TemplateIssue& issue : issues) details.append(issue.detail());
  return details;
}

}  // namespace

OpenedReport OpenReport(const ReportSource& source, const Progress& progress) {
  OpenedReport opened;
  // Without both paths there is nothing to open, and the error names no path.
  if (source.templatePath.isEmpty() || source.dataPath.isEmpty()) {
    opened.error = {EngineErrorKind::NoReport, {}, {}};
    return opened;
  }
  report::TemplateParseResult parsed = report::LoadTemplateFile(source.templatePath);
  if (!parsed.report) {
    const QFileInfo info(source.templatePath);
    // Missing is checked before unreadable; a file that exists and is readable but did not parse
    // is TemplateInvalid.
    EngineErrorKind kind = EngineErrorKind::TemplateInvalid;
    if (!info.exists()) kind = EngineErrorKind::TemplateNotFound;
    else if (!info.isFile() || !info.isReadable()) kind = EngineErrorKind::TemplateUnreadable;
    opened.error = {kind, source.templatePath, Details(parsed.issues)};
    // Templates live in <installation>/Norvasta_Report/<language>; when the
    // installation folder itself is gone, that is what the user must hear.
    const QString installation = QDir::cleanPath(info.absolutePath() + QStringLiteral("/../.."));
    // The folder two levels above the template's folder: for /opt/app/R/EN/a.tpl it is /opt/app.
    if (kind == EngineErrorKind::TemplateNotFound && !QFileInfo::exists(installation))
      opened.error = {EngineErrorKind::InstallationNotFound, installation, {}};
    return opened;
  }

  report::ReportIndexBuilder builder(*parsed.report, source.templatePath);
  control::DataFileOptions options;
  options.fieldToken = source.fieldToken;
  options.lineToken = source.lineToken;
  options.visitor = &builder;
  options.progress = progress;
  control::DataError dataError;
  std::unique_ptr<control::DataFile> data = control::DataFile::open(source.dataPath, options, &dataError);
  if (!data) {
    opened.error = {KindOf(dataError.kind), source.dataPath, {dataError.message}};
    return opened;
  }
  // Binding issues are only known after the data has been read; the data file's path is added to
  // the details.
  if (!builder.bindingIssues().isEmpty()) {
    opened.error = {EngineErrorKind::TemplateDataMismatch, source.templatePath, Details(builder.bindingIssues())};
    opened.error.details.append(control::DetailText(control::DetailId::DataFileIs, {source.dataPath}));
    return opened;
  }
  // The data file opened, but the builder never finished, so its index is incomplete.
  if (!builder.finished()) {
    // The reader skipped the visitor's end(): treat as unreadable rather than show half figures.
    opened.error = {EngineErrorKind::DataUnreadable, source.dataPath, {}};
    return opened;
  }
  opened.document = std::make_unique<report::ReportDocument>(*std::move(parsed.report), std::move(data), builder.takeIndex());
  // The document is dropped so that a caller never gets one whose bytes were changed.
  if (!opened.document->dataIntact()) {
    opened.error = DataChangedError(*opened.document);
    opened.document.reset();
    return opened;
  }
  // Templates of Korean reports live in a folder named KO.
  const bool korean = QFileInfo(source.templatePath).dir().dirName().compare(QStringLiteral("KO"), Qt::CaseInsensitive) == 0;
  opened.document->setKorean(korean);
  // The first pages are known now; the rest of the order follows in the background.
  opened.document->startOrderCompletion();
  return opened;
}

// The error names the data file and nests the reason ChangedWhileShown inside the DataFileProblem
// detail.
EngineError DataChangedError(const report::ReportDocument& document) {
  const QString& path = document.data().path();
  return {EngineErrorKind::DataChanged,
          path,
          {control::DetailText(control::DetailId::DataFileProblem,
                               {path, control::DetailText(control::DetailId::ChangedWhileShown)})}};
}

}  // namespace engine
