#pragma once
// The parameter text the module composes for /reports0 with a Korean
// interface installed in C:\Console, written out in full once: the composing
// side, the control's reading side and reportctl are all held to it.

#define REPORTS_TYPICAL_PARAMETER_TEXT                                 \
  "repository_agent.type=FROM_LOCAL\n"                                 \
  "repository_agent.local.root_path=C:\\Console\\Norvasta_Report\\KO\n" \
  "connection.reportname=/TVR_Hardware.ozr\n"                          \
  "connection.pcount=3\n"                                              \
  "connection.args1=nvdata=C:\\Console\\Norvasta_Report\\TVR_Hardware.txt\n" \
  "connection.args2=nvfield=^NVFIELD^\n"                               \
  "connection.args3=nvline=^NVLINE^\n"                                 \
  "viewer.useoutborder=false\n"                                        \
  "viewer.usestatusbar=false\n"                                        \
  "viewer.bgcolor=ffffff\n"                                            \
  "viewer.viewmode=fittoframe\n"                                       \
  "viewer.namespace=Norvasta_Report\\ozviewer\n"                       \
  "toolbar.all=true\n"

namespace testsupport {

// The report root, template name and data file it is composed from.
inline constexpr char16_t kTypicalReportRoot[] = u"C:\\Console\\Norvasta_Report\\KO";
inline constexpr char16_t kTypicalReportName[] = u"TVR_Hardware.ozr";
inline constexpr char16_t kTypicalDataFile[] = u"C:\\Console\\Norvasta_Report\\TVR_Hardware.txt";

// The text as bytes (it is ASCII) and as UTF-16.
inline constexpr char kTypicalParameterText[] = REPORTS_TYPICAL_PARAMETER_TEXT;
inline constexpr char16_t kTypicalParameterText16[] = u"" REPORTS_TYPICAL_PARAMETER_TEXT;

}  // namespace testsupport
