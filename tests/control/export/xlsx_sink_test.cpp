#include "control/export/table_export.h"
#include "control/export/xlsx_sink.h"

#include "export_test_support.h"

#include <QJsonArray>
#include <QJsonObject>

namespace control {
namespace {

using namespace control::testing;

QList<ExportColumn> DetectionColumns() {
  return {{QStringLiteral("PCName"), false, 16}, {QStringLiteral("사용자"), false, 0},
          {QStringLiteral("Count"), true, 8}, {QStringLiteral("DetectedAt"), false, 0}};
}

// Row i of a small detection table.
bool DetectionRow(qint64 i, QStringList& fields, ExportError*) {
  fields = {QStringLiteral("PC-%1").arg(i), i % 2 ? QStringLiteral("김철수") : QStringLiteral("John Smith"),
            i == 1 ? QStringLiteral("n/a") : QString::number(i * 10), QStringLiteral("2026-03-05 10:11:12")};
  return true;
}

QJsonArray Row(std::initializer_list<QJsonValue> cells) { return QJsonArray(cells); }

TEST(XlsxSinkTest, ASpreadsheetReaderSeesHeaderTextAndNumbers) {
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.xlsx";
  XlsxSink sink(PathOf(target));
  ExportError error;
  ASSERT_TRUE(ExportTable(sink, DetectionColumns(), 3, DetectionRow, {}, &error)) << error.message.toStdString();
  const QJsonObject book = RunReader(REPORTS_XLSX_CELLS_SCRIPT, target).object();
  ASSERT_EQ(book.keys(), QStringList{QStringLiteral("Sheet1")});
  const QJsonArray rows = book[QStringLiteral("Sheet1")].toArray();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0], Row({"PCName", "사용자", "Count", "DetectedAt"}));
  EXPECT_EQ(rows[1], Row({"PC-0", "John Smith", 0.0, "2026-03-05 10:11:12"}));
  EXPECT_EQ(rows[2], Row({"PC-1", "김철수", "n/a", "2026-03-05 10:11:12"}));  // not a number: text
  EXPECT_EQ(rows[3], Row({"PC-2", "John Smith", 20.0, "2026-03-05 10:11:12"}));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"r.xlsx"});
}

TEST(XlsxSinkTest, RowsPastASheetsLimitContinueOnNewSheetsWithTheHeader) {
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.xlsx";
  XlsxSink sink(PathOf(target), 4);  // header + 3 rows per sheet
  ExportError error;
  ASSERT_TRUE(ExportTable(sink, DetectionColumns(), 8, DetectionRow, {}, &error)) << error.message.toStdString();
  const QJsonObject book = RunReader(REPORTS_XLSX_CELLS_SCRIPT, target).object();
  ASSERT_EQ(book.keys(), (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
  QStringList names;
  for (const QString& sheet : book.keys()) {
    const QJsonArray rows = book[sheet].toArray();
    EXPECT_EQ(rows[0].toArray()[0], QJsonValue("PCName")) << sheet.toStdString();
    for (qsizetype r = 1; r < rows.size(); ++r) names.append(rows[r].toArray()[0].toString());
  }
  EXPECT_EQ(book[QStringLiteral("Sheet3")].toArray().size(), 3);
  EXPECT_EQ(names, (QStringList{"PC-0", "PC-1", "PC-2", "PC-3", "PC-4", "PC-5", "PC-6", "PC-7"}));
}

TEST(XlsxSinkTest, CancellingLeavesAnExistingTargetByteForByte) {
  testsupport::TempDir dir;
  const auto target = dir.WriteFile("r.xlsx", "an earlier workbook");
  XlsxSink sink(PathOf(target));
  ExportError error;
  EXPECT_FALSE(ExportTable(sink, DetectionColumns(), 1000, DetectionRow,
                           [](qint64 done, qint64) { return done < 500; }, &error, 100));
  EXPECT_EQ(error.kind, ExportErrorKind::Cancelled);
  EXPECT_EQ(ReadBytes(target), "an earlier workbook");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"r.xlsx"});
}

TEST(XlsxSinkTest, OverlongCellsAreCutToTheSpreadsheetLimit) {
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.xlsx";
  XlsxSink sink(PathOf(target));
  ExportError error;
  ASSERT_TRUE(sink.begin({{QStringLiteral("Message"), false, 0}}, &error));
  ASSERT_TRUE(sink.writeRow({QString(40000, u'가')}, &error)) << error.message.toStdString();
  ASSERT_TRUE(sink.finish(&error)) << error.message.toStdString();
  EXPECT_EQ(sink.truncatedCells(), 1);
  const QJsonArray rows = RunReader(REPORTS_XLSX_CELLS_SCRIPT, target).object()[QStringLiteral("Sheet1")].toArray();
  EXPECT_EQ(rows[1].toArray()[0].toString().size(), XlsxSink::kMaxCellCharacters);
}

TEST(XlsxSinkTest, AMissingDirectoryIsReported) {
  testsupport::TempDir dir;
  XlsxSink sink(PathOf(dir.path() / "gone" / "r.xlsx"));
  ExportError error;
  EXPECT_FALSE(sink.begin(DetectionColumns(), &error));
  EXPECT_EQ(error.kind, ExportErrorKind::CannotCreate);
  EXPECT_TRUE(error.message.contains(u"gone/r.xlsx"));
}

}  // namespace
}  // namespace control
