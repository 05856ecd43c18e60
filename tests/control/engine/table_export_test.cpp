#include <QDir>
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

const char* const kSortedTemplate =
    "ozr 1\n"
    "title \"탐지 목록\"\n"
    "column data=PCName caption=\"PC 이름\"\n"
    "column data=VirusName caption=\"바이러스, 이름\"\n"
    "column data=Count caption=\"건수\" format=number decimals=1\n"
    "sort data=Count order=desc type=number\n"
    "sort data=PCName\n";

std::unique_ptr<report::ReportDocument> Open(const ReportFiles& files, const char* templateText, int records) {
  const QString tmpl = files.writeTemplate("R.ozr", templateText);
  const QString data = files.writeData("R.txt", enginetest::DetectionData(records));
  OpenedReport opened = OpenReport(files.source(tmpl, data));
  EXPECT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  return std::move(opened.document);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Unzip(const QString& archive, const QString& member) {
  QProcess process;
  process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
  process.waitForFinished(60000);
  return process.readAllStandardOutput();
}

}  // namespace

TEST(TableExport, CsvHoldsEveryRecordFormattedInReportOrder) {
  ReportFiles files;
  auto document = Open(files, kSortedTemplate, 500);
  ASSERT_TRUE(document);
  const QString out = files.path("r.csv");
  qint64 lastDone = -1;
  const EngineError error = ExportReport(*document, out, [&](qint64 done, qint64 total) {
    EXPECT_EQ(total, 500);
    lastDone = done;
    return true;
  });
  ASSERT_TRUE(error.ok()) << ErrorMessage(error, MessageLanguage::English).toStdString();
  EXPECT_EQ(lastDone, 500);
  const QByteArray bytes = ReadAll(out);
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a BOM so spreadsheet programs read Korean";
  const QList<QByteArray> lines = bytes.mid(3).split('\n');
  ASSERT_EQ(lines.size(), 1 + 500 + 1) << "header, one line per record, nothing after the last CR LF";
  EXPECT_EQ(lines[0], QByteArray("PC 이름,\"바이러스, 이름\",건수\r"));
  // Count 5 first (i % 5 == 4), ties by PC name: PC-1004 is the first of them.
  EXPECT_EQ(lines[1], QByteArray("PC-1004,Worm.Win32.Conficker.b,5.0\r"));
  EXPECT_EQ(lines[500], QByteArray("PC-1495,Trojan.Win32.Agent.abc,1.0\r"));
  QStringList seen;
  for (qsizetype i = 1; i <= 500; ++i) seen.append(QString::fromUtf8(lines[i].split(',').first()));
  seen.sort();
  seen.removeDuplicates();
  EXPECT_EQ(seen.size(), 500) << "every record exactly once";
}

TEST(TableExport, XlsxOpensAsAWorkbookWithNumbersAsNumbers) {
  ReportFiles files;
  auto document = Open(files, kSortedTemplate, 50);
  ASSERT_TRUE(document);
  const QString out = files.path("r.XLSX");
  const EngineError error = ExportReport(*document, out);
  ASSERT_TRUE(error.ok()) << ErrorMessage(error, MessageLanguage::English).toStdString();
  const QByteArray sheet = Unzip(out, QStringLiteral("xl/worksheets/sheet1.xml"));
  ASSERT_FALSE(sheet.isEmpty()) << "the archive holds the first sheet";
  EXPECT_EQ(sheet.count("<row "), 51);
  // Count is a number cell (no t="s"/t="str"), the raw value 5.
  EXPECT_TRUE(QString::fromUtf8(sheet).contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*><v>5</v></c>"))))
      << sheet.left(2000).toStdString();
  const QByteArray strings = Unzip(out, QStringLiteral("xl/sharedStrings.xml")) + sheet;
  EXPECT_TRUE(strings.contains("바이러스, 이름") ) << "the captions are the header";
  EXPECT_TRUE(strings.contains("PC-1004"));
}

TEST(TableExport, UnknownExtensionIsRefusedAndCancelLeavesTheOldFile) {
  ReportFiles files;
  auto document = Open(files, kSortedTemplate, 20000);
  ASSERT_TRUE(document);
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
    const EngineError error = ExportReport(*document, out, [](qint64 done, qint64) { return done < 5000; });
    EXPECT_EQ(error.kind, EngineErrorKind::Cancelled) << name;
    EXPECT_EQ(ReadAll(out), QByteArray("old")) << name;
  }
  QStringList left = QDir(files.path("out")).entryList(QDir::Files | QDir::Hidden);
  left.sort();
  EXPECT_EQ(left, (QStringList{QStringLiteral("r.csv"), QStringLiteral("r.xlsx")})) << "no temporary files left";
}
