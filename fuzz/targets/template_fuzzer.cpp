// The template reader: any bytes give either a template or a list of
// issues, each with a message.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "control/report/template_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const report::TemplateParseResult result = report::ParseTemplate(bytes, QStringLiteral("fuzz.ozr"));
  if (result.report.has_value() == !result.issues.isEmpty()) std::abort();
  for (const report::TemplateIssue& issue : result.issues) {
    if (issue.problem.isEmpty()) std::abort();
  }
  return 0;
}
