#pragma once
// Where a report's files are: the template, the data file and the two
// separator tokens, taken from the parameter text or given directly.

#include <QString>

#include "control/engine/engine_error.h"
#include "control/request/report_request.h"

namespace engine {

struct ReportSource {
  QString templatePath;  // file-system path ('/' separators)
  QString dataPath;
  QString fieldToken;
  QString lineToken;
};

// The template is root_path + reportname and must stay below root_path
// (control::LocateTemplate). Fills *error and returns an empty source when
// the request names no report or leaves the root. A template or data file
// that does not exist is left to OpenReport, which names it.
ReportSource SourceFromRequest(const control::ReportRequest& request, EngineError* error);

}  // namespace engine
