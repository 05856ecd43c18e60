#include "control/engine/report_source.h"

#include "control/request/template_location.h"

namespace engine {

// Turns a parsed request into the template path, the data path and the two separator tokens, and
// rejects a request with no root, no report name, a template outside the root or no data argument.
ReportSource SourceFromRequest(const control::ReportRequest& request, EngineError* error) {
  const control::TemplateLocation location = control::LocateTemplate(request.rootPath, request.reportName);
  EngineError problem;
  switch (location.error) {
    case control::TemplateLocationError::None:
    case control::TemplateLocationError::NotFound:
    case control::TemplateLocationError::NotAFile:
      break;
    case control::TemplateLocationError::NoRoot:
    case control::TemplateLocationError::NoReportName:
      problem = {EngineErrorKind::NoReport, location.path, {location.message}};
      break;
    case control::TemplateLocationError::OutsideRoot:
      problem = {EngineErrorKind::TemplateOutsideRoot, request.reportName, {location.message}};
      break;
  }
  // The data check runs only when the location passed, so a location problem is reported ahead of
  // a missing data argument.
  if (problem.ok() && request.dataPath().isEmpty())
    problem = {EngineErrorKind::NoReport, QString(), {control::DetailText(control::DetailId::NoDataArgument)}};
  if (error) *error = problem;
  // On any error the caller gets a default source, and *error is filled when a pointer was given.
  if (!problem.ok()) return {};
  ReportSource source;
  source.templatePath = location.path;
  source.dataPath = control::ModulePathToFileSystem(request.dataPath());
  source.fieldToken = request.fieldToken();
  source.lineToken = request.lineToken();
  return source;
}

}  // namespace engine
