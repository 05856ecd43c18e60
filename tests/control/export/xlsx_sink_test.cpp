/*
 * Drives XlsxSink through ExportTable, or through begin, writeRow and finish directly. It then
 * reads each written workbook back with an external reader script, which returns a JSON object
 * mapping each sheet name to its rows of cells. The checks cover numbers versus text, date
 * columns, sheets split at a row limit, and cancellation that leaves an existing target untouched.
 * They also cover how NULs, overlong cells and empty records come out, package checking against
 * sheet digests, and the error for a target in a missing directory.
 */
#include "control/export/table_export.h"
#include "control/export/xlsx_package_check.h"
#include "control/export/xlsx_sink.h"

#include "export_test_support.h"

#include <QDate>
#include <QProcess>
#include <QJsonArray>
#include <QJsonObject>

namespace control {
namespace {

using namespace control::testing;

// Four columns, where only Count has true as its second member. Count is also the column whose
// numeric fields come back from the reader as numbers rather than text.
QList<ExportColumn> DetectionColumns() {
  return {{QStringLiteral("PCName"), false, 16, {}}, {QStringLiteral("사용자"), false, 0, {}},
          {QStringLiteral("Count"), true, 8, {}}, {QStringLiteral("DetectedAt"), false, 0, {}}};
}

// Row i of a small detection table.
bool DetectionRow(qint64 i, QStringList& fields, ExportError*) {
  // Row i has name PC-i, a user name alternating by parity and a fixed timestamp. Its Count is
  // i*10 (so row 2 gives "20"), except row 1, whose Count is text that does not parse as a number.
  fields = {QStringLiteral("PC-%1").arg(i), i % 2 ? QStringLiteral("김철수") : QStringLiteral("John Smith"),
            i == 1 ? QStringLiteral("n/a") : QString::number(i * 10), QStringLiteral("2026-03-05 10:11:12")};
  return true;
}

// Builds an expected reader row from literals so it can be compared with EXPECT_EQ.
QJsonArray Row(std::initializer_list<QJsonValue> cells) { return QJsonArray(cells); }

TEST(XlsxSinkTest, ASpreadsheetReaderSeesHeaderTextAndNumbers) {
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.xlsx";
  XlsxSink sink(PathOf(target));
  ExportError error;
  ASSERT_TRUE(ExportTable(sink, DetectionColumns(), 3, DetectionRow, {}, &error))
      << error.message.english().toStdString();
  // The reader must see exactly one sheet holding the header plus three rows.
  const QJsonObject book = RunReader(REPORTS_XLSX_CELLS_SCRIPT, target).object();
  ASSERT_EQ(book.keys(), QStringList{QStringLiteral("Sheet1")});
  const QJsonArray rows = book[QStringLiteral("Sheet1")].toArray();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0], Row({"PCName", "사용자", "Count", "DetectedAt"}));
  // Numeric counts come back as doubles. DetectedAt has no date format here, so its value stays
  // text.
  EXPECT_EQ(rows[1], Row({"PC-0", "John Smith", 0.0, "2026-03-05 10:11:12"}));
  EXPECT_EQ(rows[2], Row({"PC-1", "김철수", "n/a", "2026-03-05 10:11:12"}));  // not a number: text
  EXPECT_EQ(rows[3], Row({"PC-2", "John Smith", 20.0, "2026-03-05 10:11:12"}));
  // Only the target remains in the directory, so no working files are left beside it.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"r.xlsx"});
}

// Days since the spreadsheet epoch, with the time as the fraction.
double Serial(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  // Whole days from the epoch plus the time as a fraction of a day. For example, 10:11:12 is
  // 36000+660+12 = 36672 seconds, and 36672/86400 ≈ 0.4244.
  return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

TEST(XlsxSinkTest, DateColumnsHoldRealDatesAndKeepWhatIsNoDateAsText) {
  struct Case {
    const char* field;
    QJsonValue cell;
  };
  // A double expects a date serial, and a string expects the field kept verbatim as text. An
  // impossible day, a year before spreadsheet dates and a plain word all stay text.
  const Case cases[] = {
      {"2026-03-05 10:11:12", Serial(2026, 3, 5, 10, 11, 12)},
      {"2024-02-29", Serial(2024, 2, 29)},
      {"2024-12-31T23:59", Serial(2024, 12, 31, 23, 59)},
      {"2023-02-29", "2023-02-29"},  // no such day: kept as written
      {"0001-01-01", "0001-01-01"},  // before spreadsheet dates
      {"yesterday", "yesterday"},
  };
  testsupport::TempDir dir;
  const auto target = dir.path() / "dates.xlsx";
  XlsxSink sink(PathOf(target));
  // Giving the column a dateFormat is what makes its fields candidates for date cells. The same
  // format string is checked later in the styles part.
  ExportColumn when{QStringLiteral("When"), false, 18, {}};
  when.dateFormat = QStringLiteral("yyyy-mm-dd hh:mm");
  const RowSource rows = [&](qint64 i, QStringList& fields, ExportError*) {
    fields = {QString::fromUtf8(cases[i].field)};
    return true;
  };
  ExportError error;
  ASSERT_TRUE(ExportTable(sink, {when}, std::size(cases), rows, {}, &error)) << error.message.english().toStdString();
  const QJsonArray sheet = RunReader(REPORTS_XLSX_CELLS_SCRIPT, target).object()[QStringLiteral("Sheet1")].toArray();
  // One more row than cases, for the header.
  ASSERT_EQ(sheet.size(), qsizetype(std::size(cases)) + 1);
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
    const QJsonValue cell = sheet[i + 1].toArray()[0];
    if (cases[i].cell.isDouble()) {
      ASSERT_TRUE(cell.isDouble()) << cases[i].field;
      // A tolerance of 1e-6 days is about 0.09 seconds, which absorbs floating-point rounding of
      // the time fraction.
      EXPECT_NEAR(cell.toDouble(), cases[i].cell.toDouble(), 1e-6) << cases[i].field;
    } else {
      EXPECT_EQ(cell, cases[i].cell) << cases[i].field;
    }
  }
  // The date cells carry the date format, so a spreadsheet shows them as dates.
  QProcess unzip;
  // unzip -p writes the styles part to standard output without extracting anything to disk.
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), PathOf(target), QStringLiteral("xl/styles.xml")});
  ASSERT_TRUE(unzip.waitForFinished(60000));
  EXPECT_TRUE(unzip.readAllStandardOutput().contains("formatCode=\"yyyy-mm-dd hh:mm\""));
}

TEST(XlsxSinkTest, RowsPastASheetsLimitContinueOnNewSheetsWithTheHeader) {
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.xlsx";
  // The second argument caps rows per sheet, header included. So 8 rows split 3+3+2 over three
  // sheets, and Sheet3 ends up with header plus 2, that is 3 rows.
  XlsxSink sink(PathOf(target), 4);  // header + 3 rows per sheet
  ExportError error;
  ASSERT_TRUE(ExportTable(sink, DetectionColumns(), 8, DetectionRow, {}, &error))
      << error.message.english().toStdString();
  const QJsonObject book = RunReader(REPORTS_XLSX_CELLS_SCRIPT, target).object();
  ASSERT_EQ(book.keys(), (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
  QStringList names;
  for (const QString& sheet : book.keys()) {
    const QJsonArray rows = book[sheet].toArray();
    // Every sheet must start with the header row again.
    EXPECT_EQ(rows[0].toArray()[0], QJsonValue("PCName")) << sheet.toStdString();
    for (qsizetype r = 1; r < rows.size(); ++r) names.append(rows[r].toArray()[0].toString());
  }
  EXPECT_EQ(book[QStringLiteral("Sheet3")].toArray().size(), 3);
  // Collecting the names across sheets in key order proves every record arrives once and in order,
  // with none lost at a sheet boundary.
  EXPECT_EQ(names, (QStringList{"PC-0", "PC-1", "PC-2", "PC-3", "PC-4", "PC-5", "PC-6", "PC-7"}));
}

TEST(XlsxSinkTest, CancellingLeavesAnExistingTargetByteForByte) {
  testsupport::TempDir dir;
  // The target already exists with known bytes, so any overwrite would show.
  const auto target = dir.WriteFile("r.xlsx", "an earlier workbook");
  XlsxSink sink(PathOf(target));
  ExportError error;
  // The callback keeps returning true until done reaches 500, so cancellation comes partway
  // through the 1000 rows.
  EXPECT_FALSE(ExportTable(sink, DetectionColumns(), 1000, DetectionRow,
                           [](qint64 done, qint64) { return done < 500; }, &error, 100));
  EXPECT_EQ(error.kind, ExportErrorKind::Cancelled);
  // After cancelling, the earlier file is unchanged and no partial or working file is left in the
  // directory.
  EXPECT_EQ(ReadBytes(target), "an earlier workbook");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"r.xlsx"});
}

// What a workbook cannot hold as it is still reaches the reader, marked:
// a NUL as the symbol for it, a cell past the limit cut with a marker (and
// counted), a record of empty fields as an empty row in its place.
TEST(XlsxSinkTest, WhatACellCannotHoldIsMarkedAndNoRecordIsLost) {
  // This emoji is a single code point outside the BMP, so it takes two UTF-16 units, a surrogate
  // pair.
  const QString emoji = QStringLiteral(u"\U0001F600");
  struct Case {
    QString field;
    QString cell;  // as the reader sees it
    bool cut;
  };
  // A cell holds at most 32767 UTF-16 units. A longer field keeps 32766 units plus the ellipsis
  // U+2026. In the emoji case, keeping 32766 units would end on a lone high surrogate, so the cut
  // falls back to the 32765 x's before the ellipsis. A NUL shows as U+2400.
  const Case cases[] = {
      {QString::fromUtf8("A\0B", 3), QStringLiteral(u"A\u2400B"), false},
      {QString(1, QChar(u'\0')), QStringLiteral(u"\u2400"), false},
      {QString(), QString(), false},  // a record of empty fields
      {QString(40000, u'가'), QString(32766, u'가') + QChar(0x2026), true},
      // The cut would split a surrogate pair: the pair goes whole.
      {QString(32765, u'x') + emoji.repeated(10), QString(32765, u'x') + QChar(0x2026), true},
      {QString(32767, u'y'), QString(32767, u'y'), false},  // exactly the limit: whole
      {QString(), QString(), false},                        // empty records at the end too
      {QString(), QString(), false},
  };
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.xlsx";
  XlsxSink sink(PathOf(target));
  const RowSource rows = [&](qint64 i, QStringList& fields, ExportError*) {
    // The second field is always empty, so an empty record has no non-empty cell, and the reader
    // returns an empty array for its row.
    fields = {cases[i].field, QString()};
    return true;
  };
  ExportError error;
  ASSERT_TRUE(ExportTable(sink, {{QStringLiteral("Message"), false, 0, {}}, {QStringLiteral("Empty"), false, 0, {}}},
                          std::size(cases), rows, {}, &error))
      << error.message.english().toStdString();
  // truncatedCells counts only cells that were cut, here 2.
  EXPECT_EQ(sink.truncatedCells(),
            std::count_if(std::begin(cases), std::end(cases), [](const Case& c) { return c.cut; }));
  const QJsonArray sheet = RunReader(REPORTS_XLSX_CELLS_SCRIPT, target).object()[QStringLiteral("Sheet1")].toArray();
  // Each record keeps its own row, including the empty ones in the middle and at the end.
  ASSERT_EQ(sheet.size(), qsizetype(std::size(cases)) + 1);
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
    const QJsonArray cells = sheet[i + 1].toArray();
    if (cases[i].cell.isEmpty()) {
      EXPECT_TRUE(cells.isEmpty()) << "row " << i;
    } else {
      ASSERT_FALSE(cells.isEmpty()) << "row " << i;
      EXPECT_EQ(cells[0].toString(), cases[i].cell) << "row " << i;
    }
  }
}

// The check behind every XLSX export: a package whose sheet lost rows on
// the way (as when the library's temporary files could not be written) is
// found out; the package as written passes.
TEST(XlsxSinkTest, APackageWhoseSheetLostRowsIsFoundOut) {
  // Calls begin, writeRow and finish directly, with 2000 rows, so the sheet part is large enough
  // to damage meaningfully.
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.xlsx";
  XlsxSink sink(PathOf(target));
  ExportError error;
  ASSERT_TRUE(sink.begin(DetectionColumns(), &error));
  for (qint64 i = 0; i < 2000; ++i) {
    QStringList fields;
    DetectionRow(i, fields, nullptr);
    ASSERT_TRUE(sink.writeRow(fields, &error));
  }
  ASSERT_TRUE(sink.finish(&error)) << error.message.english().toStdString();
  // There is one digest per sheet. IncompleteXlsxPart returns an empty string when the package
  // matches the digests, and otherwise the name of the failing part.
  const QList<SheetDigest> digests = sink.sheetDigests();
  ASSERT_EQ(digests.size(), 1);
  EXPECT_EQ(IncompleteXlsxPart(PathOf(target), digests), QString());

  // The same package with a row taken out of the sheet, and with the sheet's end cut off.
  const char* const rewrite =
      "import re, sys, zipfile\n"
      "src, dst, how = sys.argv[1:4]\n"
      "with zipfile.ZipFile(src) as a, zipfile.ZipFile(dst, 'w', zipfile.ZIP_DEFLATED) as b:\n"
      "    for info in a.infolist():\n"
      "        data = a.read(info)\n"
      "        if info.filename == 'xl/worksheets/sheet1.xml':\n"
      "            data = re.sub(rb'<row r=\"7\".*?</row>', b'', data) if how == 'row' else data[:len(data) // 2]\n"
      "        b.writestr(info, data)\n";
  // "row" deletes row 7 from the sheet XML and "cut" keeps only its first half. Each damaged copy
  // must be reported as failing on the first sheet's part.
  for (const char* how : {"row", "cut"}) {
    const auto damaged = dir.path() / (std::string(how) + ".xlsx");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(rewrite), PathOf(target),
                                             PathOf(damaged), QString::fromUtf8(how)});
    ASSERT_TRUE(python.waitForFinished(60000));
    // A failing rewrite script would otherwise show up as a misleading digest mismatch, so its
    // stderr is shown instead.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(IncompleteXlsxPart(PathOf(damaged), digests), QStringLiteral("xl/worksheets/sheet1.xml")) << how;
  }
  // A file that is not a zip also yields a non-empty result.
  EXPECT_EQ(IncompleteXlsxPart(PathOf(dir.WriteFile("not.xlsx", "not a zip")), digests).isEmpty(), false);
}

// The target's parent directory does not exist, so begin fails with CannotCreate and a message
// that names the path.
TEST(XlsxSinkTest, AMissingDirectoryIsReported) {
  testsupport::TempDir dir;
  XlsxSink sink(PathOf(dir.path() / "gone" / "r.xlsx"));
  ExportError error;
  EXPECT_FALSE(sink.begin(DetectionColumns(), &error));
  EXPECT_EQ(error.kind, ExportErrorKind::CannotCreate);
  EXPECT_TRUE(error.message.english().contains(u"gone/r.xlsx"));
}

}  // namespace
}  // namespace control
