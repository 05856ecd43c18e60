/*
 * Tests CsvSink and AppendCsvField. The cases cover quoting of single fields and the exact bytes
 * of a whole file: a UTF-8 byte order mark, CRLF after each record, and rows padded or cut to the
 * column count. Others run a round trip through a Python CSV reader, and use ExportTable for a
 * cancel and a failing row source, after which the target must be exactly as it was or not exist.
 */
#include "control/export/csv_sink.h"
#include "control/export/table_export.h"

#include "export_test_support.h"

#include <QJsonArray>

namespace control {
namespace {

using namespace control::testing;

QList<ExportColumn> Columns(std::initializer_list<const char*> captions) {
  QList<ExportColumn> columns;
  // Every column gets its caption with the same other fields (false, 0, empty).
  for (const char* caption : captions) columns.append({QString::fromUtf8(caption), false, 0, {}});
  return columns;
}

TEST(CsvSinkTest, FieldsAreQuotedExactlyWhenTheyMustBe) {
  // A field is quoted only when it holds a comma, a double quote, CR or LF, and inner quotes are
  // doubled; for example, say "hi" becomes "say ""hi""". Spaces, empty text, Korean text and
  // semicolons are written as they are.
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {" spaced ", " spaced "},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"crlf\r\n", "\"crlf\r\n\""},
      {"영업부", "영업부"},
      {"김철수, 개발팀", "\"김철수, 개발팀\""},
      {"semi;colon", "semi;colon"},
  };
  for (const auto& [field, expected] : cases) {
    QByteArray out;
    AppendCsvField(QString::fromUtf8(field), out);
    EXPECT_EQ(out.toStdString(), std::string(expected)) << field;
  }
}

TEST(CsvSinkTest, WritesBomHeaderAndCrLfRecords) {
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.csv";
  CsvSink sink(PathOf(target));
  ExportError error;
  ASSERT_TRUE(sink.begin(Columns({"PC", "사용자", "Memory, MB"}), &error));
  ASSERT_TRUE(sink.writeRow({QStringLiteral("SALES-PC001"), QStringLiteral("김철수"), QStringLiteral("8192")}, &error));
  // A row shorter than the columns is padded with empty fields ("short,,"), and the longer row
  // below is cut to three fields ("a,b,c").
  ASSERT_TRUE(sink.writeRow({QStringLiteral("short")}, &error));
  ASSERT_TRUE(sink.writeRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("extra")}, &error));
  ASSERT_TRUE(sink.finish(&error)) << error.message.english().toStdString();
  EXPECT_EQ(ReadBytes(target),
            "\xEF\xBB\xBF"
            "PC,사용자,\"Memory, MB\"\r\n"
            "SALES-PC001,김철수,8192\r\n"
            "short,,\r\n"
            "a,b,c\r\n");
}

TEST(CsvSinkTest, ASpreadsheetReaderGetsEveryFieldBack) {
  testsupport::TempDir dir;
  const auto target = dir.path() / "r.csv";
  const QStringList tricky = {QStringLiteral("Trojan.Win32.Agent.abc"), QStringLiteral("C:\\Users\\김철수\\견적서.xlsm"),
                              QStringLiteral("line one\r\nline two"), QStringLiteral("\"quoted\", and more"),
                              QString(), QStringLiteral("  ")};
  std::vector<QStringList> rows;
  for (int i = 0; i < 3000; ++i) {  // past the write buffer
    QStringList row = tricky;
    // The row number appended to the first field makes every record different, so a lost or
    // repeated record would show.
    row[0] += QString::number(i);
    rows.push_back(row);
  }
  CsvSink sink(PathOf(target));
  ExportError error;
  ASSERT_TRUE(ExportTable(
      sink, Columns({"a", "b", "c", "d", "e", "f"}), qint64(rows.size()),
      [&](qint64 i, QStringList& fields, ExportError*) {
        fields = rows[std::size_t(i)];
        return true;
      },
      {}, &error))
      << error.message.english().toStdString();
  const QJsonArray records = RunReader(REPORTS_CSV_READ_SCRIPT, target).array();
  // The reader returns the header as its first record, so record i + 1 holds row i.
  ASSERT_EQ(records.size(), qsizetype(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QStringList read;
    for (const auto& value : records[qsizetype(i) + 1].toArray()) read.append(value.toString());
    ASSERT_EQ(read, rows[i]) << "record " << i;
  }
}

TEST(CsvSinkTest, CancellingLeavesAnExistingTargetByteForByte) {
  testsupport::TempDir dir;
  const auto target = dir.WriteFile("r.csv", "earlier export\r\n");
  CsvSink sink(PathOf(target));
  std::vector<qint64> seen;
  ExportError error;
  const bool ok = ExportTable(
      sink, Columns({"n"}), 100000,
      [](qint64 i, QStringList& fields, ExportError*) {
        fields = {QString::number(i)};
        return true;
      },
      [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 100000);
        seen.push_back(done);
        // The callback stops the export the first time it sees 50000 rows done, and seen.back()
        // shows that nothing was reported after that.
        return done < 50000;
      },
      &error, 1000);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error.kind, ExportErrorKind::Cancelled);
  EXPECT_EQ(seen.back(), 50000);
  // The cancel leaves the earlier export byte for byte, and no temporary beside it.
  EXPECT_EQ(ReadBytes(target), "earlier export\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"r.csv"});
}

TEST(CsvSinkTest, ARowSourceFailureAbortsWithItsMessage) {
  testsupport::TempDir dir;
  CsvSink sink(PathOf(dir.path() / "r.csv"));
  ExportError error;
  EXPECT_FALSE(ExportTable(
      sink, Columns({"n"}), 10,
      [](qint64 i, QStringList& fields, ExportError* e) {
        fields = {QString::number(i)};
        // Rows 0 to 4 succeed and row 5 fails; ExportTable must return this error unchanged and
        // leave no file, since the target did not exist before.
        if (i < 5) return true;
        *e = {ExportErrorKind::WriteFailed, QStringLiteral("r.csv"), QStringLiteral("source gone")};
        return false;
      },
      {}, &error));
  EXPECT_EQ(error.message.english(), u"source gone");
  EXPECT_TRUE(Entries(dir.path()).empty());
}

}  // namespace
}  // namespace control
