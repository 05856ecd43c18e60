/*
 * Resolves each data-column name that a template uses to a column number in the data file's
 * header. Every name it cannot find adds an issue located at the template line that uses it.
 * BindTemplate walks the columns, sort keys, group, totals and charts in template order, so each
 * list in TemplateBinding matches its template list index for index. A missing name still fills
 * its slot with -1.
 */
#include "control/report/template_binding.h"

namespace report {

int FindColumn(const QStringList& header, const QString& name) {
  // An exact match wins even over an earlier column that matches only when case is ignored; for
  // example, header ["id", "ID"] with the name "ID" gives 1, not 0.
  const qsizetype exact = header.indexOf(name);
  if (exact >= 0) return static_cast<int>(exact);
  for (qsizetype i = 0; i < header.size(); ++i)
    if (header[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

TemplateBinding BindTemplate(const ReportTemplate& report, const QStringList& header, const QString& file,
                             TemplateIssues& issues) {
  auto bind = [&](const QString& name, int line) {
    const int column = FindColumn(header, name);
    if (column < 0) {
      // Name the columns that exist: the usual cause is a misspelt name.
      QString known = header.mid(0, 40).join(QStringLiteral(", "));
      if (header.size() > 40) known += QStringLiteral(", ...");
      issues.append({file, line, control::DetailText(control::DetailId::DataColumnNotFound, {name, known})});
    }
    return column;
  };
  TemplateBinding binding;
  for (const ColumnDef& column : report.columns) binding.columns.append(bind(column.dataColumn, column.at.line));
  for (const SortKey& key : report.sortKeys) binding.sortKeys.append(bind(key.dataColumn, key.at.line));
  if (report.hasGroup) {
    binding.group = bind(report.group.dataColumn, report.group.at.line);
    for (const QString& sum : report.group.sumColumns) binding.groupSums.append(bind(sum, report.group.at.line));
  }
  if (report.hasTotals)
    for (const QString& sum : report.totals.sumColumns) binding.totalSums.append(bind(sum, report.totals.at.line));
  for (const ChartDef& chart : report.charts) {
    BoundChart bound;
    bound.category = bind(chart.categoryColumn, chart.at.line);
    // For a count chart, bound.sum stays -1 and no issue is raised for it.
    if (chart.value == ChartValue::Sum) bound.sum = bind(chart.sumColumn, chart.at.line);
    binding.charts.append(bound);
  }
  return binding;
}

}  // namespace report
