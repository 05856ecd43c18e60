/*
 * Holds a report's template, data file and index, and answers what painters and exporters ask
 * about them. The constructor builds the page layout and maps each template column to a data
 * column once. Row accessors turn a report position into a record number through the index and
 * pick fields by the mapped numbers. Group and totals labels come from filling placeholders with a
 * group run's value and count.
 */
#include "control/report/report_document.h"

#include <algorithm>

#include "control/report/page_painter.h"
#include "control/report/report_fonts.h"
#include "control/report/template_binding.h"
#include "control/report/value_format.h"

namespace report {
namespace {

QString FillPlaceholders(QString text, const QString& value, qint64 count) {
  // {count} first: a group value may itself contain "{count}" and must stay as written.
  text.replace(QStringLiteral("{count}"), FormatNumber(static_cast<double>(count), 0, true));
  text.replace(QStringLiteral("{value}"), value);
  return text;
}

}  // namespace

ReportDocument::ReportDocument(ReportTemplate report, std::unique_ptr<control::DataFile> data, ReportIndex index)
    : m_report(std::move(report)), m_data(std::move(data)), m_index(std::move(index)) {
  // Built from the members, not the parameters, because the parameters have already been moved
  // from by this point.
  m_layout = std::make_unique<PageLayout>(m_report, m_index);
  // FindColumn may give a negative number for a data column the file lacks, and cells() and
  // rawRow() then give that column an empty field.
  for (const ColumnDef& column : m_report.columns) m_columnNumbers.append(FindColumn(m_data->columns(), column.dataColumn));
}

bool ReportDocument::isPageReady(int page) const {
  if (m_index.isOrderComplete()) return true;
  if (page < 0 || page >= pageCount()) return true;
  // Positions grow with the lines: the page's last record line decides.
  const qint64 first = m_layout->pageFirstLine(page);
  // Walks back from the page's last line. A page holding only bands and no record line counts as
  // ready.
  for (qint64 line = m_layout->pageEndLine(page) - 1; line >= first; --line) {
    const FlowLine flow = m_layout->lineAt(line);
    if (flow.kind == LineKind::Record) return m_index.isKnown(flow.position);
  }
  return true;
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::paintPage(int page, QPainter& painter, const QRectF& target) const {
  if (page < 0 || page >= pageCount() || target.isEmpty()) return;
  const ScopedBackslashLook look(m_korean ? BackslashLook::FontsOwn : BackslashLook::Backslash);
  PagePainter(*this, painter, target).paint(page);
}

QStringList ReportDocument::columnCaptions() const {
  QStringList captions;
  for (const ColumnDef& column : m_report.columns) captions.append(column.caption);
  return captions;
}

void ReportDocument::formattedRow(qint64 position, QStringList& out) const {
  // SIZE_MAX reads each field whole, unlike displayRow.
  cells(position, SIZE_MAX, out);
}

void ReportDocument::displayRow(qint64 position, QStringList& out) const {
  cells(position, kDisplayFieldBytes, out);
}

void ReportDocument::cells(qint64 position, std::size_t maxFieldBytes, QStringList& out) const {
  out.clear();
  // out is cleared first, so a position outside the records leaves it empty.
  if (position < 0 || position >= m_index.recordCount) return;
  QStringList fields;
  m_data->readRecord(m_index.recordAt(position), fields, maxFieldBytes);
  for (qsizetype c = 0; c < m_report.columns.size(); ++c) {
    const int column = m_columnNumbers[c];
    const QString field = column >= 0 && column < fields.size() ? fields[column] : QString();
    out.append(FormatField(field, m_report.columns[c].format));
  }
}

void ReportDocument::rawRow(qint64 position, QStringList& out) const {
  out.clear();
  if (position < 0 || position >= m_index.recordCount) return;
  QStringList fields;
  m_data->readRecord(m_index.recordAt(position), fields);
  // No byte limit is passed here, and fields stay as the file has them, unformatted.
  for (const int column : m_columnNumbers) out.append(column >= 0 && column < fields.size() ? fields[column] : QString());
}

int ReportDocument::groupAt(qint64 position) const {
  if (!m_report.hasGroup || position < 0 || position >= m_index.recordCount || m_index.groups.empty()) return -1;
  // upper_bound finds the first run starting after position, so the run before it holds the
  // record. With runs starting at 0, 10 and 25, position 12 stops at the third run and gives group
  // 1.
  const auto after = std::upper_bound(m_index.groups.begin(), m_index.groups.end(), position,
                                      [](qint64 p, const GroupRun& run) { return p < run.firstPosition; });
  // A position before the first run's start belongs to no group.
  if (after == m_index.groups.begin()) return -1;
  return static_cast<int>(after - m_index.groups.begin()) - 1;
}

QString ReportDocument::groupCaption() const {
  const QString& header = m_report.group.header;
  const qsizetype at = header.indexOf(QStringLiteral("{value}"));
  // at > 0 needs some text before the placeholder, so a header starting with {value} falls through
  // to the columns.
  if (at > 0) {
    QString prefix = header.left(at).trimmed();
    while (!prefix.isEmpty() && (prefix.back() == u':' || prefix.back() == u'-' || prefix.back().isSpace())) prefix.chop(1);
    // A prefix still holding {count} would show a placeholder as a name, so it is passed over.
    if (!prefix.isEmpty() && !prefix.contains(QStringLiteral("{count}"))) return prefix;
  }
  for (const ColumnDef& column : m_report.columns)
    if (column.dataColumn.compare(m_report.group.dataColumn, Qt::CaseInsensitive) == 0) return column.caption;
  return m_report.group.dataColumn;
}

QString ReportDocument::groupHeaderText(int group) const {
  if (group < 0 || static_cast<std::size_t>(group) >= m_index.groups.size()) return {};
  const GroupRun& run = m_index.groups[static_cast<std::size_t>(group)];
  return FillPlaceholders(m_report.group.header, run.value, run.count);
}

QString ReportDocument::groupFooterText(int group) const {
  if (group < 0 || static_cast<std::size_t>(group) >= m_index.groups.size()) return {};
  const GroupRun& run = m_index.groups[static_cast<std::size_t>(group)];
  return FillPlaceholders(m_report.group.footer, run.value, run.count);
}

QString ReportDocument::totalsText() const {
  // Totals have no group value, so {value} becomes empty and {count} is every record.
  return FillPlaceholders(m_report.totals.label, QString(), m_index.recordCount);
}

QString ReportDocument::formatSum(const QString& dataColumn, double value) const {
  // The first Number column showing the same data column, compared exactly, lends its decimals and
  // grouping.
  for (const ColumnDef& column : m_report.columns)
    if (column.dataColumn == dataColumn && column.format.kind == ValueKind::Number)
      return FormatNumber(value, column.format.decimals, column.format.thousands);
  // Otherwise whole sums get no decimals and others two, both grouped: 12.0 shows no decimals and
  // 12.5 shows two.
  const bool whole = value == static_cast<double>(static_cast<qint64>(value));
  return FormatNumber(value, whole ? 0 : 2, true);
}

}  // namespace report
