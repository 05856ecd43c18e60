/*
 * Exports a detection report opened from fixture files to PDF and checks the result from outside.
 * The layout text that pdftotext extracts must hold the title, the captions, the values, the
 * totals and a page number, with one form feed per page. The progress callback must count pages up
 * to the page count. A cancel partway through leaves a file already at the target unchanged, with
 * nothing beside it. A target in a missing folder gives an export error that names the file, and
 * no file is created.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "control/engine/pdf_export.h"
#include "control/engine/report_opener.h"
#include "engine_fixture.h"
#include "tests/support/qt_printers.h"

using namespace engine;
using enginetest::ReportFiles;

namespace {

// Sends pdftotext's output to standard output ("-"). On a 60 second timeout or a non-zero exit it
// returns a marker text that holds none of the expected strings, so the content checks fail
// instead of passing on empty output.
QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Writes the detection template and data with the given record count and opens them. An open error
// is a non-fatal failure, and the returned pointer may then be empty, which the callers check with
// ASSERT_TRUE.
std::unique_ptr<report::ReportDocument> Open(const ReportFiles& files, int records) {
  const QString tmpl = files.writeTemplate("R.ozr", enginetest::kDetectionTemplate);
  const QString data = files.writeData("R.txt", enginetest::DetectionData(records));
  OpenedReport opened = OpenReport(files.source(tmpl, data));
  EXPECT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  return std::move(opened.document);
}

}  // namespace

TEST(PdfExport, HoldsTitleCaptionsValuesAndEveryPage) {
  ReportFiles files;
  auto document = Open(files, 150);
  ASSERT_TRUE(document);
  const QString out = files.path("out.pdf");
  std::vector<qint64> progress;
  // The total passed to the callback must be the page count, so progress is counted in pages;
  // returning true lets the export go on.
  const EngineError error = ExportPdf(*document, out, [&](qint64 done, qint64 total) {
    EXPECT_EQ(total, document->pageCount());
    progress.push_back(done);
    return true;
  });
  ASSERT_TRUE(error.ok()) << ErrorMessage(error, MessageLanguage::English).toStdString();
  const QString text = PdfText(out);
  for (const char* expected : {"바이러스 탐지 현황", "부서", "PC 이름", "바이러스 이름", "건수", "영업부", "PC-1000",
                               "PC-1149", "Worm.Win32.Conficker.b", "합계 150건", "450"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // pdftotext ends every page with a form feed, so counting form feeds counts the pages written.
  EXPECT_EQ(text.count(u'\f'), document->pageCount()) << "one form feed per page";
  // The page number "n / N"; extraction may close the narrow blanks around the slash.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1 ?/ ?%1\\b").arg(document->pageCount()))));
  ASSERT_FALSE(progress.empty());
  // The last report must equal the page count, which shows that the final page was reported as
  // done.
  EXPECT_EQ(progress.back(), document->pageCount());
}

TEST(PdfExport, CancelledExportLeavesAnExistingFileAndNoLeftovers) {
  ReportFiles files;
  auto document = Open(files, 200);
  ASSERT_TRUE(document);
  const QString out = files.path("out/report.pdf");
  QDir().mkpath(files.path("out"));
  {
    QFile existing(out);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("previous export");
  }
  // The callback returns false as soon as two pages are done, which stops the export before it
  // finishes.
  const EngineError error = ExportPdf(*document, out, [](qint64 done, qint64) { return done < 2; });
  EXPECT_EQ(error.kind, EngineErrorKind::Cancelled);
  QFile existing(out);
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), QByteArray("previous export"));
  // Hidden files are listed too, so a temporary file left beside the target would appear here as a
  // second entry.
  EXPECT_EQ(QDir(files.path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
}

TEST(PdfExport, UnwritableTargetIsAnExportError) {
  ReportFiles files;
  auto document = Open(files, 3);
  ASSERT_TRUE(document);
  const QString out = files.path("no/such/folder/r.pdf");
  const EngineError error = ExportPdf(*document, out);
  EXPECT_EQ(error.kind, EngineErrorKind::ExportFailed);
  EXPECT_EQ(error.file, out);
  // A failed export must not leave a partial file at the target.
  EXPECT_FALSE(QFile::exists(out));
}
