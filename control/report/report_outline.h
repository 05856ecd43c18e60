#pragma once
// The outline of a report: its groups in report order, each with its record
// count and the page its header stands on. The side panel and the PDF
// bookmarks are both made from this, so they always agree with the pages.

#include <QString>
#include <vector>

namespace report {

class ReportDocument;

struct OutlineGroup {
  QString name;      // the group's value as its header shows it
  qint64 count = 0;  // records in the group
  int page = 0;      // 0-based page of the group's header
};

// The name shown for `group`: its value, else its header text, else "-".
QString OutlineGroupName(const ReportDocument& document, int group);
// The page of `group`'s header; 0 for an ungrouped report or a bad group.
int OutlineGroupPage(const ReportDocument& document, int group);
// Every group; empty for an ungrouped report. O(groups * log pages).
std::vector<OutlineGroup> ReportOutline(const ReportDocument& document);

}  // namespace report
