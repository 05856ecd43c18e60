#pragma once
// Builds small reports from a template text and rows of fields, through the
// real template parser and data reader, with files in a temporary directory.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "control/report/report_document.h"
#include "tests/support/data_text.h"
#include "tests/support/temp_dir.h"

namespace reporttest {

using testsupport::DataText;
using testsupport::kField;
using testsupport::kLine;

// A header (Group, Name, Value) and `count` records "G000"/"R00000"/0, the
// group changing every `groupSize` records.
std::vector<std::vector<std::string>> GroupedRows(int count, int groupSize);

struct Opened {
  std::unique_ptr<report::ReportDocument> document;
  QString failure;  // template or binding messages, or the data error
};

Opened OpenReport(const testsupport::TempDir& dir, const std::string& templateText,
                  const std::vector<std::vector<std::string>>& rows);

}  // namespace reporttest
