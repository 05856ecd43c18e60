/*
 * Builds a report document for tests in stages: parse the template text, write the rows to a data
 * file, read that file with an index builder as its visitor, then hand the template, the data and
 * the finished index to the document. Each failing stage returns an Opened without a document. Its
 * failure field then holds the parser's issues, the data error, or the binding issues.
 */
#include "report_test_support.h"

#include <cstdio>

#include "control/report/report_index.h"
#include "control/report/template_parser.h"

namespace reporttest {

Opened OpenReport(const testsupport::TempDir& dir, const std::string& templateText,
                  const std::vector<std::vector<std::string>>& rows) {
  Opened opened;
  report::TemplateParseResult parsed =
      report::ParseTemplate(QByteArray::fromStdString(templateText), QStringLiteral("test.ozr"));
  // All parse issues are joined, one per line, so a test shows every message at once.
  if (!parsed.report) {
    for (const auto& issue : parsed.issues) opened.failure += issue.message() + u'\n';
    return opened;
  }
  const auto dataPath = dir.WriteFile("data.txt", DataText(rows));
  report::ReportIndexBuilder builder(*parsed.report, QStringLiteral("test.ozr"));
  control::DataFileOptions options;
  options.fieldToken = QString::fromLatin1(kField);
  options.lineToken = QString::fromLatin1(kLine);
  // The builder sees every record while the file is read, so the index is complete when open
  // returns.
  options.visitor = &builder;
  control::DataError error;
  auto data = control::DataFile::open(QString::fromStdString(dataPath.string()), options, &error);
  if (!data) {
    opened.failure = error.message.english();
    return opened;
  }
  // Binding issues are known only after the file's header has been read, so they are checked after
  // open.
  for (const auto& issue : builder.bindingIssues()) opened.failure += issue.message() + u'\n';
  if (!opened.failure.isEmpty()) return opened;
  opened.document =
      std::make_unique<report::ReportDocument>(*std::move(parsed.report), std::move(data), builder.takeIndex());
  return opened;
}

std::vector<std::vector<std::string>> GroupedRows(int count, int groupSize) {
  std::vector<std::vector<std::string>> rows = {{"Group", "Name", "Value"}};
  for (int i = 0; i < count; ++i) {
    char group[16], name[16];
    // The group changes every groupSize records. For example, with a groupSize of 37, record 40 is
    // in group 40 / 37 = 1, written "G001".
    std::snprintf(group, sizeof group, "G%03d", i / groupSize);
    std::snprintf(name, sizeof name, "R%05d", i);
    rows.push_back({group, name, std::to_string(i)});
  }
  return rows;
}

}  // namespace reporttest
