// A page from a fuzzed template and data file: the input is the template, a
// line "=====", then the data file (tokens ^NVFIELD^ and ^NVLINE^). When
// both read, the report is indexed, laid out, every line of the first and
// last pages is formatted, and both pages are painted.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "control/data/data_file.h"
#include "control/report/page_layout.h"
#include "control/report/report_document.h"
#include "control/report/report_index.h"
#include "control/report/template_parser.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Checks that the page's line range lies inside the layout. It then formats every line by its kind
// and paints the page onto a small white image, so painting has a real target.
void WalkPage(const report::ReportDocument& document, int page) {
  const report::PageLayout& layout = document.layout();
  const qint64 first = layout.pageFirstLine(page);
  const qint64 end = layout.pageEndLine(page);
  Require(first <= end && end <= layout.lineCount());
  (void)layout.capacity(page);
  (void)layout.tableTop(page);
  QStringList row;
  for (qint64 line = first; line < end; ++line) {
    const report::FlowLine flow = layout.lineAt(line);
    switch (flow.kind) {
      case report::LineKind::Record:
        // A record line must name an existing record before formattedRow and rawRow read it.
        Require(flow.position >= 0 && flow.position < document.recordCount());
        document.formattedRow(flow.position, row);
        document.rawRow(flow.position, row);
        break;
      case report::LineKind::GroupHeader: (void)document.groupHeaderText(flow.group); break;
      case report::LineKind::GroupFooter: (void)document.groupFooterText(flow.group); break;
      case report::LineKind::Totals: (void)document.totalsText(); break;
    }
  }
  QImage image(96, 136, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  document.paintPage(page, painter, QRectF(0, 0, image.width(), image.height()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Static, so the application outlives LLVMFuzzerInitialize and lasts through every run.
  static QGuiApplication app(*argc, *argv);  // fonts for the painter
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The separator is 7 bytes long, so mid(marker + 7) starts just after it. For "T\n=====\nD",
  // marker is 1 and the data file starts at index 8, "D".
  const qsizetype marker = input.indexOf("\n=====\n");
  // Inputs without the separator are skipped, not treated as failures.
  if (marker < 0) return 0;

  report::TemplateParseResult parsed = report::ParseTemplate(input.left(marker), QStringLiteral("fuzz.ozr"));
  if (!parsed.report) return 0;

  const QByteArray dataBytes = input.mid(marker + 7);
  report::ReportIndexBuilder builder(*parsed.report, QStringLiteral("fuzz.ozr"));
  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");
  options.visitor = &builder;
  control::DataError error;
  std::unique_ptr<control::DataFile> file = control::DataFile::openBytes(
      QStringLiteral("fuzz.txt"), dataBytes.constData(), static_cast<std::size_t>(dataBytes.size()), options, &error);
  // Only a fully read file whose index finished with no binding issues goes on to layout.
  if (!file || !builder.bindingIssues().isEmpty() || !builder.finished()) return 0;

  // The document takes the parsed report, the file and the index. After this, parsed.report and
  // file are moved from.
  const report::ReportDocument document(*std::move(parsed.report), std::move(file), builder.takeIndex());
  Require(document.pageCount() >= 1);
  (void)document.columnCaptions();
  WalkPage(document, 0);
  // The last page is walked only when it differs from the first.
  if (document.pageCount() > 1) WalkPage(document, document.pageCount() - 1);
  return 0;
}
