/*
 * Builds the report outline from two sources that must agree: the group runs in the document's
 * index give each group's value and record count, and the document's layout gives the line of each
 * group header and the page that line falls on. ReportOutline calls the same two per-group
 * functions that the side panel and the bookmarks can call one at a time, so a single lookup and
 * the full list give the same answers.
 */
#include "control/report/report_outline.h"

#include "control/report/report_document.h"

namespace report {

QString OutlineGroupName(const ReportDocument& document, int group) {
  const std::vector<GroupRun>& groups = document.index().groups;
  // An out-of-range group gets an empty name, not the "-" fallback, which only valid groups can
  // reach.
  if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) return {};
  QString name = groups[static_cast<std::size_t>(group)].value.trimmed();
  // A group of records without a value still needs something to click.
  if (name.isEmpty()) name = document.groupHeaderText(group).trimmed();
  if (name.isEmpty()) name = QStringLiteral("-");
  return name;
}

int OutlineGroupPage(const ReportDocument& document, int group) {
  const qint64 line = document.layout().groupHeaderLine(group);
  // A negative line from groupHeaderLine is mapped to page 0 instead of being passed on to
  // pageOfLine.
  return line < 0 ? 0 : document.layout().pageOfLine(line);
}

std::vector<OutlineGroup> ReportOutline(const ReportDocument& document) {
  std::vector<OutlineGroup> outline;
  // An ungrouped template gives an empty outline without reading the index at all.
  if (!document.reportTemplate().hasGroup) return outline;
  const std::vector<GroupRun>& groups = document.index().groups;
  outline.reserve(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const int group = static_cast<int>(g);
    outline.push_back({OutlineGroupName(document, group), groups[g].count, OutlineGroupPage(document, group)});
  }
  return outline;
}

}  // namespace report
