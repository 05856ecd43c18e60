// Records as clipboard text: any set of ranges, the CSV export's fields,
// cancel and a selection that does not fit the report.
#include <QFile>
#include <gtest/gtest.h>

#include "control/engine/record_text.h"
#include "control/engine/report_export.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::ReportFiles;

namespace {

// The same opener the other engine tests use. A failed open is recorded without stopping the test.
std::unique_ptr<report::ReportDocument> OpenDetection(const ReportFiles& files, int records) {
  const QString tmpl = files.writeTemplate("R.ozr", enginetest::kDetectionTemplate);
  const QString data = files.writeData("R.txt", enginetest::DetectionData(records));
  OpenedReport opened = OpenReport(files.source(tmpl, data));
  EXPECT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  return std::move(opened.document);
}

// The CSV export's lines (BOM dropped), each with its CR LF. The detection
// data has no line breaks inside values, so a line is a record.
QStringList CsvLines(const report::ReportDocument& document, const QString& path) {
  // The CSV export serves as the reference: every expected clipboard text is built from its lines.
  EXPECT_TRUE(ExportReport(document, path).ok());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines = text.split(QStringLiteral("\r\n"));
  // Splitting on CR LF leaves an empty string after the final terminator; removing it leaves one
  // entry per line, with the captions first.
  lines.removeLast();
  return lines;
}

// A CSV line as tab-separated text; the detection data needs no quotes.
QString AsTabs(const QString& line) { return QString(line).replace(u',', u'\t') + QStringLiteral("\r\n"); }

TEST(RecordsAsText, AnySetOfRangesGivesThoseCsvRowsInOrder) {
  ReportFiles files;
  const auto document = OpenDetection(files, 300);
  const QStringList csv = CsvLines(*document, files.path("all.csv"));
  ASSERT_EQ(csv.size(), 301) << "captions and 300 records";
  struct Case {
    const char* name;
    std::vector<RecordRange> ranges;
    bool captions;
  };
  // Ranges are half-open from first to end, so {7, 8} is the single record at position 7, and {0,
  // 300} covers every record.
  const Case cases[] = {
      {"one", {{7, 8}}, false},
      {"first_and_last", {{0, 1}, {299, 300}}, false},
      {"several", {{3, 6}, {10, 11}, {100, 250}}, true},
      {"all", {{0, 300}}, true},
  };
  for (const Case& c : cases) {
    QString expected = c.captions ? AsTabs(csv[0]) : QString();
    for (const RecordRange& range : c.ranges)
      for (qint64 p = range.first; p < range.end; ++p) expected += AsTabs(csv[static_cast<int>(p + 1)]);
    QString text;
    const EngineError error = RecordsAsText(*document, c.ranges, c.captions, &text);
    ASSERT_TRUE(error.ok()) << c.name;
    EXPECT_EQ(text, expected) << c.name;
  }
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(RecordCellText(*document, 7, column), csv[8].split(u',')[column]) << "column " << column;
}

TEST(RecordsAsText, CancelAndBadRangesLeaveTheTextAlone) {
  ReportFiles files;
  const auto document = OpenDetection(files, 20000);
  QString text = QStringLiteral("untouched");
  qint64 seen = 0;
  // The callback refuses once 8000 records are done. A total of 0 arrives before the order is
  // ready and is let through.
  const EngineError cancelled = RecordsAsText(*document, {{0, 20000}}, false, &text, [&](qint64 done, qint64 total) {
    if (total == 0) return true;  // still waiting for the records' order
    EXPECT_EQ(total, 20000);
    seen = done;
    return done < 8000;
  });
  EXPECT_EQ(cancelled.kind, EngineErrorKind::Cancelled);
  // The last progress seen lies between the refusal point and the record count, so the stop came
  // partway through.
  EXPECT_GE(seen, 8000);
  EXPECT_LT(seen, 20000) << "stopped early, not at the end";
  EXPECT_EQ(text, QStringLiteral("untouched"));
  // The three bad sets are a negative start, an end past the 20000 records and an end before the
  // start. Each must fail and leave the text as it was.
  for (const std::vector<RecordRange>& bad : {std::vector<RecordRange>{{-1, 2}}, std::vector<RecordRange>{{19990, 20001}},
                                              std::vector<RecordRange>{{5, 3}}}) {
    EXPECT_FALSE(RecordsAsText(*document, bad, false, &text).ok());
    EXPECT_EQ(text, QStringLiteral("untouched"));
  }
  // A record or column outside the report gives an empty string, not an error.
  EXPECT_EQ(RecordCellText(*document, 20000, 0), QString());
  EXPECT_EQ(RecordCellText(*document, 0, 4), QString()) << "no fifth column";
}

}  // namespace
