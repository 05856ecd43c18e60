/*
 * Composes the report root and the data-file path below <install>\Norvasta_Report from the
 * configuration and the report that the argument text selects.
 */
#include "launch/report_paths.h"

#include "launch/path_join.h"
#include "launch/report_catalogue.h"

namespace launch {
namespace {

constexpr std::u16string_view kReportDirectory = u"Norvasta_Report";

// <install>\Norvasta_Report\<last>, without doubling a trailing backslash of
// the installation directory.
std::u16string ReportPath(std::u16string_view installDir, std::u16string_view last) {
  // Both joins are unbounded, so these paths are not held to 259 characters.
  return JoinUnbounded(JoinUnbounded(installDir, kReportDirectory), last);
}

}  // namespace

BuildOutcome BuildReportPaths(LaunchConfiguration& config, std::u16string_view argumentText) {
  const std::u16string_view installDir = config.m_strInstallDir;
  const std::u16string_view languageCode = config.m_bKorean ? u"KO" : u"EN";
  config.m_strReportRoot = ReportPath(installDir, languageCode);

  std::u16string_view dataFileName;
  const ReportSelection selection = SelectReport(argumentText);
  switch (selection.kind) {
    case ReportSelection::Kind::Selected:
      dataFileName = selection.dataFile;
      config.m_strReportName = std::u16string(selection.templateName);
      break;
    case ReportSelection::Kind::Refused:
      // The report root is already set here, while the data-file path and report name stay as they
      // were.
      return BuildOutcome::Declined;
    // With no selector the data-file name is empty, so m_strDataFile ends in "Norvasta_Report\"
    // and m_strReportName keeps its earlier value.
    case ReportSelection::Kind::None:
      break;
  }
  config.m_strDataFile = ReportPath(installDir, dataFileName);
  return BuildOutcome::Accepted;
}

}  // namespace launch
