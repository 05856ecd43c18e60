// Printing and exporting through the document's own painting path.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

#include "control/widget/report_export_action.h"
#include "control/widget/page_locator.h"
#include "control/widget/report_printing.h"
#include "viewer_fixture.h"

using namespace viewertest;

namespace {

QString PdfText(const QString& path, int first = 0, int last = 0) {
  QStringList args;
  if (first > 0) args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
  args << path << QStringLiteral("-");
  QProcess process;
  process.start(QStringLiteral("pdftotext"), args);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  process.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

}  // namespace

class PrintExport : public ViewerFixture {
 protected:
  QString Path(const char* name) const { return QString::fromStdString((dir.path() / name).string()); }
  // The viewer's document, lent to a job that the test outlives.
  widget::SharedDocument Borrowed() const { return {viewer->pageView()->document(), [](auto*) {}}; }
};

TEST_F(PrintExport, PrintsTheChosenPageRange) {
  Open({.records = 1000});
  const report::ReportDocument& document = *viewer->pageView()->document();
  QPrinter printer(QPrinter::HighResolution);
  widget::PreparePrinter(document, printer);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("printed.pdf"));
  QList<qint64> progress;
  const engine::EngineError error = widget::PrintPages(document, printer, 1, 3, [&](qint64 done, qint64 total) {
    progress.append(done);
    EXPECT_EQ(total, 3);
    return true;
  });
  ASSERT_TRUE(error.ok()) << engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString();
  EXPECT_EQ(PdfPages(Path("printed.pdf")), 3);
  EXPECT_EQ(progress, (QList<qint64>{0, 1, 2, 3}));
  // Page 2 of the report is the first printed page: its first record, not page 1's.
  QStringList cells;
  document.formattedRow(widget::RecordsOnPage(document, 1).first, cells);
  const QString first = PdfText(Path("printed.pdf"), 1, 1);
  EXPECT_TRUE(first.contains(cells.value(0))) << first.left(400).toStdString();
  EXPECT_FALSE(first.contains(QStringLiteral("Item-00000")));
  EXPECT_TRUE(first.contains(QStringLiteral("2 / %1").arg(document.pageCount())));
}

TEST_F(PrintExport, PrintingCanBeCancelled) {
  Open({.records = 1000});
  const report::ReportDocument& document = *viewer->pageView()->document();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("cancelled.pdf"));
  const engine::EngineError error =
      widget::PrintPages(document, printer, 0, 10, [](qint64 done, qint64) { return done < 2; });
  EXPECT_EQ(error.kind, engine::EngineErrorKind::Cancelled);
}

// What a file of each export format holds as readable text.
QString ExportedText(const QString& path) {
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return PdfText(path);
  if (path.endsWith(QStringLiteral(".xlsx"))) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ExportFormats : public PrintExport, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportFormats, ExportJobWritesTheReportOffTheUserInterfaceThread) {
  Open({.records = 300});
  const QString path = Path(GetParam());
  widget::ExportJob job;
  engine::EngineError result{engine::EngineErrorKind::ExportFailed, {}, {QStringLiteral("no answer")}};
  bool finished = false;
  QObject::connect(&job, &widget::ExportJob::finished, [&](const engine::EngineError& error) {
    result = error;
    finished = true;
  });
  job.start(Borrowed(), path);
  EXPECT_TRUE(job.isRunning());
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
  EXPECT_FALSE(job.isRunning());
  ASSERT_TRUE(result.ok()) << engine::ErrorMessage(result, engine::MessageLanguage::English).toStdString();
  const QString text = ExportedText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("Item-00000"))) << text.left(300).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Item-00299")));
}

INSTANTIATE_TEST_SUITE_P(ByExtension, ExportFormats,
                         ::testing::Values("report.pdf", "report.PDF", "report.csv", "report.xlsx"));

TEST_F(PrintExport, ExportJobRefusesAnUnknownExtensionAndWritesNothing) {
  Open({.records = 10});
  widget::ExportJob job;
  engine::EngineError result;
  bool finished = false;
  QObject::connect(&job, &widget::ExportJob::finished, [&](const engine::EngineError& error) {
    result = error;
    finished = true;
  });
  job.start(Borrowed(), Path("report.doc"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
  EXPECT_EQ(result.kind, engine::EngineErrorKind::ExportUnsupported);
  EXPECT_FALSE(QFile::exists(Path("report.doc")));
}

TEST(ExportSuffix, AddsTheChosenFiltersExtensionOnlyWhenNoneWasTyped) {
  const QString filters[] = {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("CSV 파일 (*.csv)"),
                             QStringLiteral("Excel workbook (*.xlsx)")};
  EXPECT_EQ(widget::WithExportSuffix(QStringLiteral("/tmp/r"), filters[0]), QStringLiteral("/tmp/r.pdf"));
  EXPECT_EQ(widget::WithExportSuffix(QStringLiteral("/tmp/r"), filters[1]), QStringLiteral("/tmp/r.csv"));
  EXPECT_EQ(widget::WithExportSuffix(QStringLiteral("/tmp/r"), filters[2]), QStringLiteral("/tmp/r.xlsx"));
  EXPECT_EQ(widget::WithExportSuffix(QStringLiteral("/tmp/r.csv"), filters[0]), QStringLiteral("/tmp/r.csv"));
  EXPECT_EQ(widget::WithExportSuffix(QStringLiteral("/tmp/r"), QString()), QStringLiteral("/tmp/r"));
  EXPECT_EQ(widget::WithExportSuffix(QString(), filters[0]), QString());
}

// An export that had to cut cells is done, and the status line says so
// beside "Exported", in the report's language.
TEST_F(PrintExport, TheStatusLineSaysHowManyCellsTheWorkbookCut) {
  const std::string longText(40000, 'x');
  for (const auto& [language, expected] :
       {std::pair{"EN", QStringLiteral("cells cut to the 32,767 characters a cell can hold: 2")},
        std::pair{"KO", QStringLiteral("32,767자로 자른 셀: 2개")}}) {
    SCOPED_TRACE(language);
    report = WriteReport(dir, language, "Cut", "ozr 1\ntitle Cut\ncolumn data=A\ncolumn data=B\n",
                         {{"A", "B"}, {longText, "b"}, {"a", longText}, {"short", "row"}});
    OpenText(report.text);
    const QString target = Path((std::string("cut-") + language + ".xlsx").c_str());
    // The save dialog is answered as a user would: the file's name, then Save.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        // Typed into the name box, as selectFile() leaves a focused box alone.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(target);
        QMetaObject::invokeMethod(dialog, "accept");
      }
    });
    answer.start(50);
    Trigger(widget::ToolAction::Export);
    answer.stop();
    ASSERT_TRUE(QFile::exists(target)) << viewer->findStatus().toStdString();
    EXPECT_TRUE(viewer->findStatus().contains(target)) << viewer->findStatus().toStdString();
    EXPECT_TRUE(viewer->findStatus().contains(expected)) << viewer->findStatus().toStdString();
  }
}
