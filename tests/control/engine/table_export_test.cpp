/*
 * Tests the CSV and XLSX table exports of opened reports. The files are read back by outside
 * tools: Python scripts, whose paths come from build definitions, turn the CSV or the workbook's
 * first sheet into JSON, and unzip extracts raw archive members. Grouped reports gain the group
 * value as a leading column. Dates become spreadsheet serial numbers unless the calendar lacks the
 * day, and date patterns become spreadsheet formats. CSV rows follow the report's sort, with a BOM
 * and CR LF lines, and XLSX numbers are number cells. An unknown extension, or a cancel, leaves no
 * new file behind.
 */
#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "control/engine/report_export.h"
#include "engine_fixture.h"
#include "tests/support/qt_printers.h"

using namespace engine;
using enginetest::ReportFiles;

namespace {

// Sorts by Count as a number, highest first, with ties broken by PCName. The comma in a caption
// forces CSV quoting, and decimals=1 turns a count of 5 into "5.0" in the CSV.
const char* const kSortedTemplate =
    "ozr 1\n"
    "title \"탐지 목록\"\n"
    "column data=PCName caption=\"PC 이름\"\n"
    "column data=VirusName caption=\"바이러스, 이름\"\n"
    "column data=Count caption=\"건수\" format=number decimals=1\n"
    "sort data=Count order=desc type=number\n"
    "sort data=PCName\n";

// Writes the given template with detection data of the given size and opens it. A failed open is
// recorded, and the pointer may then be empty.
std::unique_ptr<report::ReportDocument> Open(const ReportFiles& files, const char* templateText, int records) {
  const QString tmpl = files.writeTemplate("R.ozr", templateText);
  const QString data = files.writeData("R.txt", enginetest::DetectionData(records));
  OpenedReport opened = OpenReport(files.source(tmpl, data));
  EXPECT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  return std::move(opened.document);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // Gives an empty array when the file cannot be opened, so a missing file never equals the
  // expected content.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Unzip(const QString& archive, const QString& member) {
  QProcess process;
  process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
  // The timeout result is not checked. A failed unzip or a missing member gives empty output, and
  // the callers test for that.
  process.waitForFinished(60000);
  return process.readAllStandardOutput();
}

// Rows of a table export as an independent reader sees them: the CSV through
// Python's csv module, the XLSX's first sheet through the standard library's
// zip and XML parsers. Numbers and dates of the XLSX come back as numbers.
QJsonArray ReadBack(const QString& file) {
  const bool xlsx = file.endsWith(QStringLiteral(".xlsx"));
  QProcess process;
  process.start(QStringLiteral("python3"),
                {QString::fromUtf8(xlsx ? REPORTS_XLSX_CELLS_SCRIPT : REPORTS_CSV_READ_SCRIPT), file});
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QJsonDocument json = QJsonDocument::fromJson(process.readAllStandardOutput());
  // The XLSX script gives an object keyed by sheet name, with the first sheet under "Sheet1". The
  // CSV script gives the row array directly.
  return xlsx ? json.object()[QStringLiteral("Sheet1")].toArray() : json.array();
}

// Group header, footer and totals texts use placeholders; within a group, records sort by PCName.
const char* const kGroupedTemplate =
    "ozr 1\n"
    "title \"부서별 탐지\"\n"
    "column data=PCName caption=\"PC 이름\"\n"
    "column data=DetectedAt caption=\"탐지 일시\" format=date date=\"yyyy-MM-dd HH:mm\"\n"
    "column data=Count caption=\"건수\" format=number\n"
    "sort data=PCName\n"
    "group data=Department header=\"부서: {value} ({count}건)\" footer=\"소계 {count}건\" sum=Count\n"
    "totals label=\"합계 {count}건\" sum=Count\n";

// A header line and four records. The third has the date "unknown" and the last has an empty
// department, which gives an empty group value.
const char* const kGroupedData =
    "Department^NVFIELD^PCName^NVFIELD^DetectedAt^NVFIELD^Count^NVLINE^"
    "총무부^NVFIELD^PC-3^NVFIELD^2026-03-05 10:11^NVFIELD^1200^NVLINE^"
    "개발팀^NVFIELD^PC-2^NVFIELD^2026-01-31 08:00^NVFIELD^2^NVLINE^"
    "개발팀^NVFIELD^PC-1^NVFIELD^unknown^NVFIELD^3^NVLINE^"
    "^NVFIELD^PC-4^NVFIELD^2025-12-01 00:00^NVFIELD^4^NVLINE^";

}  // namespace

// What a grouped report shows in its group headers is a column of the table,
// first; the rest as the report shows it (CSV) or as values (XLSX).
TEST(TableExport, GroupedReportsCarryTheGroupValueAsTheirFirstColumn) {
  ReportFiles files;
  const QString tmpl = files.writeTemplate("G.ozr", kGroupedTemplate);
  const QString data = files.writeData("G.txt", kGroupedData);
  OpenedReport opened = OpenReport(files.source(tmpl, data));
  ASSERT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  // A serial is the number of days since 1899-12-30 plus the time as a fraction of a day. For
  // example, 10:11 is 611 minutes, and 611 / 1440 ≈ 0.4243.
  const double mar5 = QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5)) + (10 * 60 + 11) / 1440.0;
  const double jan31 = QDate(1899, 12, 30).daysTo(QDate(2026, 1, 31)) + 8 / 24.0;
  const double dec1 = QDate(1899, 12, 30).daysTo(QDate(2025, 12, 1));
  struct Case {
    const char* file;
    QList<QJsonArray> rows;
  };
  // The empty department comes first, then 개발팀 and then 총무부. Within 개발팀, PC-1 precedes PC-2 by
  // name. The CSV shows 1200 as "1,200", while the XLSX holds 1200.0, and "unknown" stays text in
  // both files.
  const Case cases[] = {
      {"g.csv",
       {{"부서", "PC 이름", "탐지 일시", "건수"},
        {"", "PC-4", "2025-12-01 00:00", "4"},
        {"개발팀", "PC-1", "unknown", "3"},
        {"개발팀", "PC-2", "2026-01-31 08:00", "2"},
        {"총무부", "PC-3", "2026-03-05 10:11", "1,200"}}},
      {"g.xlsx",
       {{"부서", "PC 이름", "탐지 일시", "건수"},
        {"", "PC-4", dec1, 4.0},
        {"개발팀", "PC-1", "unknown", 3.0},
        {"개발팀", "PC-2", jan31, 2.0},
        {"총무부", "PC-3", mar5, 1200.0}}},
  };
  for (const Case& c : cases) {
    const QString out = files.path(c.file);
    const EngineError error = ExportReport(*opened.document, out);
    ASSERT_TRUE(error.ok()) << c.file << ": " << ErrorMessage(error, MessageLanguage::English).toStdString();
    const QJsonArray rows = ReadBack(out);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.file;
    for (qsizetype r = 0; r < rows.size(); ++r) {
      QJsonArray got = rows[r].toArray();
      while (got.size() < c.rows[r].size()) got.append(QString());  // an empty cell is no cell in XLSX
      ASSERT_EQ(got.size(), c.rows[r].size()) << c.file << " row " << r;
      for (qsizetype k = 0; k < got.size(); ++k) {
        // Expected doubles are compared within 1e-6 because time fractions are not exact; every
        // other cell must match exactly, including its JSON type.
        if (c.rows[r][k].isDouble()) {
          ASSERT_TRUE(got[k].isDouble()) << c.file << " row " << r << " cell " << k;
          EXPECT_NEAR(got[k].toDouble(), c.rows[r][k].toDouble(), 1e-6) << c.file << " row " << r << " cell " << k;
        } else {
          EXPECT_EQ(got[k], c.rows[r][k]) << c.file << " row " << r << " cell " << k;
        }
      }
    }
  }
}

// A day the calendar does not have is text to the sort as to the export:
// it sorts after the dates (as every field that is no date does), and the
// workbook holds it as written.
TEST(TableExport, ImpossibleDaysAreTextToTheSortAndToTheExportAlike) {
  ReportFiles files;
  const QString tmpl =
      files.writeTemplate("D.ozr",
                          "ozr 1\ntitle T\ncolumn data=PCName\ncolumn data=When format=date date=\"yyyy-MM-dd\"\n"
                          "sort data=When type=date\n");
  const QString data = files.writeData("D.txt",
                                       "PCName^NVFIELD^When^NVLINE^"
                                       "PC-1^NVFIELD^2026-04-31^NVLINE^"
                                       "PC-2^NVFIELD^2026-03-01^NVLINE^"
                                       "PC-3^NVFIELD^2025-02-29^NVLINE^"
                                       "PC-4^NVFIELD^2025-01-15^NVLINE^"
                                       "PC-5^NVFIELD^2024-02-29^NVLINE^");
  OpenedReport opened = OpenReport(files.source(tmpl, data));
  ASSERT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  const auto serial = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
  // The real dates come in ascending order, including the leap day 2024-02-29. 2026-04-31 and
  // 2025-02-29 follow as text, in the order they have in the data.
  const QList<QJsonArray> expected = {
      {"PCName", "When"},           {"PC-5", serial(2024, 2, 29)}, {"PC-4", serial(2025, 1, 15)},
      {"PC-2", serial(2026, 3, 1)}, {"PC-1", "2026-04-31"},        {"PC-3", "2025-02-29"}};
  const QString out = files.path("d.xlsx");
  const EngineError error = ExportReport(*opened.document, out);
  ASSERT_TRUE(error.ok()) << ErrorMessage(error, MessageLanguage::English).toStdString();
  const QJsonArray rows = ReadBack(out);
  ASSERT_EQ(rows.size(), expected.size());
  // An exact comparison works here because whole-day serials are integral doubles.
  for (qsizetype r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r].toArray(), expected[r]) << "row " << r;
}

TEST(TableExport, SpreadsheetDateFormatsFollowTheTemplatesPattern) {
  // Each pair is a template pattern and its spreadsheet format: MM becomes mm, HH becomes hh,
  // quoted literals move into double quotes, and AP becomes AM/PM. An empty pattern gives the
  // default "yyyy-mm-dd hh:mm".
  const std::pair<const char*, const char*> cases[] = {
      {"yyyy-MM-dd HH:mm", "yyyy-mm-dd hh:mm"},
      {"yyyy.MM.dd", "yyyy.mm.dd"},
      {"dd/MM/yyyy HH:mm:ss", "dd/mm/yyyy hh:mm:ss"},
      {"yyyy'년' M'월'", "yyyy\"년\" m\"월\""},
      {"h:mm AP", "h:mm AM/PM"},
      {"", "yyyy-mm-dd hh:mm"},
  };
  for (const auto& [pattern, expected] : cases)
    EXPECT_EQ(SpreadsheetDateFormat(QString::fromUtf8(pattern)), QString::fromUtf8(expected)) << pattern;
}

TEST(TableExport, CsvHoldsEveryRecordFormattedInReportOrder) {
  ReportFiles files;
  auto document = Open(files, kSortedTemplate, 500);
  ASSERT_TRUE(document);
  const QString out = files.path("r.csv");
  qint64 lastDone = -1;
  // The CSV export's progress counts records, so the total is the record count.
  const EngineError error = ExportReport(*document, out, [&](qint64 done, qint64 total) {
    EXPECT_EQ(total, 500);
    lastDone = done;
    return true;
  });
  ASSERT_TRUE(error.ok()) << ErrorMessage(error, MessageLanguage::English).toStdString();
  EXPECT_EQ(lastDone, 500);
  const QByteArray bytes = ReadAll(out);
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a BOM so spreadsheet programs read Korean";
  // After the three BOM bytes, splitting on LF gives 502 parts: the header, 500 records and an
  // empty tail. Each part keeps its CR.
  const QList<QByteArray> lines = bytes.mid(3).split('\n');
  ASSERT_EQ(lines.size(), 1 + 500 + 1) << "header, one line per record, nothing after the last CR LF";
  // The caption that holds a comma is quoted; the others are not.
  EXPECT_EQ(lines[0], QByteArray("PC 이름,\"바이러스, 이름\",건수\r"));
  // Count 5 first (i % 5 == 4), ties by PC name: PC-1004 is the first of them.
  EXPECT_EQ(lines[1], QByteArray("PC-1004,Worm.Win32.Conficker.b,5.0\r"));
  // Count 1 comes last (i % 5 == 0), and PC-1495 is the highest name among those records.
  EXPECT_EQ(lines[500], QByteArray("PC-1495,Trojan.Win32.Agent.abc,1.0\r"));
  QStringList seen;
  // Takes the first field of every record line; 500 distinct names remain only if every record
  // appears exactly once.
  for (qsizetype i = 1; i <= 500; ++i) seen.append(QString::fromUtf8(lines[i].split(',').first()));
  seen.sort();
  seen.removeDuplicates();
  EXPECT_EQ(seen.size(), 500) << "every record exactly once";
}

TEST(TableExport, XlsxOpensAsAWorkbookWithNumbersAsNumbers) {
  ReportFiles files;
  auto document = Open(files, kSortedTemplate, 50);
  ASSERT_TRUE(document);
  // An upper-case extension must still produce a workbook.
  const QString out = files.path("r.XLSX");
  const EngineError error = ExportReport(*document, out);
  ASSERT_TRUE(error.ok()) << ErrorMessage(error, MessageLanguage::English).toStdString();
  const QByteArray sheet = Unzip(out, QStringLiteral("xl/worksheets/sheet1.xml"));
  ASSERT_FALSE(sheet.isEmpty()) << "the archive holds the first sheet";
  // 51 rows: the header and 50 records.
  EXPECT_EQ(sheet.count("<row "), 51);
  // Count is a number cell (no t="s"/t="str"), the raw value 5.
  EXPECT_TRUE(QString::fromUtf8(sheet).contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*><v>5</v></c>"))))
      << sheet.left(2000).toStdString();
  // The sheet is appended to the shared strings, so a text is found whether it is stored shared or
  // inline.
  const QByteArray strings = Unzip(out, QStringLiteral("xl/sharedStrings.xml")) + sheet;
  EXPECT_TRUE(strings.contains("바이러스, 이름") ) << "the captions are the header";
  EXPECT_TRUE(strings.contains("PC-1004"));
}

TEST(TableExport, UnknownExtensionIsRefusedAndCancelLeavesTheOldFile) {
  ReportFiles files;
  // 20000 records, so a cancel at 5000 comes partway through each export.
  auto document = Open(files, kSortedTemplate, 20000);
  ASSERT_TRUE(document);
  // An extension that is neither CSV nor XLSX is refused before any file is created.
  EXPECT_EQ(ExportReport(*document, files.path("r.txt")).kind, EngineErrorKind::ExportUnsupported);
  EXPECT_FALSE(QFile::exists(files.path("r.txt")));

  QDir().mkpath(files.path("out"));
  for (const char* name : {"out/r.csv", "out/r.xlsx"}) {
    const QString out = files.path(name);
    {
      QFile old(out);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    // The callback refuses once 5000 records are done.
    const EngineError error = ExportReport(*document, out, [](qint64 done, qint64) { return done < 5000; });
    EXPECT_EQ(error.kind, EngineErrorKind::Cancelled) << name;
    EXPECT_EQ(ReadAll(out), QByteArray("old")) << name;
  }
  QStringList left = QDir(files.path("out")).entryList(QDir::Files | QDir::Hidden);
  left.sort();
  // Only the two old files may remain, with no temporary files beside them.
  EXPECT_EQ(left, (QStringList{QStringLiteral("r.csv"), QStringLiteral("r.xlsx")})) << "no temporary files left";
}
