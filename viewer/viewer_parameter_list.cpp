/*
 * Builds the viewer parameter text from a fixed table, writing each entry in table order as a
 * constant prefix, then an optional caller value, then a line feed.
 */
#include "viewer/viewer_parameter_list.h"

#include <array>

namespace viewer {
namespace {

// A zero variable selects the empty slot in the composer's value array, so that entry contributes
// only its constant part.
struct Entry {
  std::u16string_view constantPart;
  int variable;  // 0 none, 1 report root, 2 report name, 3 data file
};

constexpr std::array<Entry, 13> kEntries = {{
    {u"repository_agent.type=FROM_LOCAL", 0},
    {u"repository_agent.local.root_path=", 1},
    {u"connection.reportname=/", 2},
    {u"connection.pcount=3", 0},
    {u"connection.args1=nvdata=", 3},
    {u"connection.args2=nvfield=^NVFIELD^", 0},
    {u"connection.args3=nvline=^NVLINE^", 0},
    {u"viewer.useoutborder=false", 0},
    {u"viewer.usestatusbar=false", 0},
    {u"viewer.bgcolor=ffffff", 0},
    {u"viewer.viewmode=fittoframe", 0},
    {u"viewer.namespace=Norvasta_Report\\ozviewer", 0},
    {u"toolbar.all=true", 0},
}};

}  // namespace

std::u16string ComposeViewerParameterList(std::u16string_view reportRoot,
                                          std::u16string_view reportName,
                                          std::u16string_view dataFile) {
  // The slot order must match the numbering of Entry::variable.
  const std::array<std::u16string_view, 4> variables = {u"", reportRoot, reportName, dataFile};
  std::u16string text;
  // This is the exact final length, because each caller value is used by exactly one entry, so the
  // loop never reallocates; for example, a root of "C:/r" yields the line
  // "repository_agent.local.root_path=C:/r" plus a line feed.
  std::size_t length = reportRoot.size() + reportName.size() + dataFile.size();
  for (const Entry& entry : kEntries) length += entry.constantPart.size() + 1;
  text.reserve(length);
  for (const Entry& entry : kEntries) {
    text.append(entry.constantPart);
    text.append(variables[static_cast<std::size_t>(entry.variable)]);
    text.push_back(u'\n');
  }
  return text;
}

}  // namespace viewer
