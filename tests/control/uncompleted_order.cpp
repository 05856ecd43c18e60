#include "tests/control/uncompleted_order.h"

#include <QFile>
#include <string>

#include "control/data/data_file.h"
#include "control/report/report_index.h"
#include "control/report/template_parser.h"

namespace controltest {

std::shared_ptr<report::ReportDocument> OpenWithOrderUncompleted(const QString& dataPath, int records) {
  std::string text = "Name^NVFIELD^Value^NVLINE^";
  for (int i = 0; i < records; ++i)
    text += "Item-" + std::to_string(i) + "^NVFIELD^" + std::to_string((i * 7919) % 1000) + "^NVLINE^";
  QFile out(dataPath);
  if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size())) return {};
  out.close();

  report::TemplateParseResult parsed = report::ParseTemplate(
      "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Value format=number\nsort data=Value order=desc type=number\n",
      QStringLiteral("t.ozr"));
  if (!parsed.report) return {};
  report::ReportIndexBuilder builder(*parsed.report, QStringLiteral("t.ozr"));
  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");
  options.visitor = &builder;
  auto file = control::DataFile::open(dataPath, options, nullptr);
  if (!file || !builder.finished()) return {};
  return std::make_shared<report::ReportDocument>(*std::move(parsed.report), std::move(file), builder.takeIndex());
}

}  // namespace controltest
