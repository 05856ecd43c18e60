#pragma once
// Opens a report: reads and checks the template, indexes the data file in
// one pass (gathering what the template needs on the way) and builds the
// document whose pages are then painted on demand.

#include <functional>
#include <memory>

#include "control/engine/engine_error.h"
#include "control/engine/report_source.h"
#include "control/report/report_document.h"

namespace engine {

// done and total in units of the current job; return false to cancel.
using Progress = std::function<bool(qint64 done, qint64 total)>;

struct OpenedReport {
  std::unique_ptr<report::ReportDocument> document;  // null on error
  EngineError error;
};

OpenedReport OpenReport(const ReportSource& source, const Progress& progress = {});

// What to say of a report whose data file changed under it and whose old
// bytes are gone (ReportDocument::dataIntact() false): reload it.
EngineError DataChangedError(const report::ReportDocument& document);

}  // namespace engine
