#pragma once
// Binds a template's data-column names to the column numbers of a data
// file's header. A name matches exactly, else the first column that matches
// ignoring case; a name that matches nothing is a problem of the template
// line that uses it.

#include <QList>
#include <QStringList>

#include "control/report/report_template.h"
#include "control/report/template_issue.h"

namespace report {

struct BoundChart {
  int category = -1;
  int sum = -1;  // ChartValue::Sum only
};

struct TemplateBinding {
  QList<int> columns;      // per ReportTemplate::columns
  QList<int> sortKeys;     // per ReportTemplate::sortKeys
  int group = -1;
  QList<int> groupSums;    // per GroupDef::sumColumns
  QList<int> totalSums;    // per TotalsDef::sumColumns
  QList<BoundChart> charts;
};

int FindColumn(const QStringList& header, const QString& name);

// `file` names the template in the messages. The binding is complete only
// when `issues` stays empty.
TemplateBinding BindTemplate(const ReportTemplate& report, const QStringList& header, const QString& file,
                             TemplateIssues& issues);

}  // namespace report
