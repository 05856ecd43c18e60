#pragma once
// Reads a .ozr report template (docs/report-templates.md) into a
// ReportTemplate. Every problem is reported with file and line; parsing goes
// on after a problem so that one run lists all of them.

#include <QByteArray>
#include <QString>
#include <optional>

#include "control/report/report_template.h"
#include "control/report/template_issue.h"

namespace report {

struct TemplateParseResult {
  std::optional<ReportTemplate> report;  // set only when there are no issues
  TemplateIssues issues;
};

// `fileName` is used only in the messages.
TemplateParseResult ParseTemplate(const QByteArray& bytes, const QString& fileName);

// Reads the file (bounded by limits::kMaxTemplateBytes) and parses it.
TemplateParseResult LoadTemplateFile(const QString& path);

}  // namespace report
