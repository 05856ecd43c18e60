// Printing and exporting through the document's own painting path.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "control/widget/report_export_action.h"
#include "control/report/page_locator.h"
#include "control/widget/report_printing.h"
#include "control/widget/viewer_texts.h"
#include "viewer_fixture.h"

using namespace viewertest;

namespace {

// Runs pdftotext and returns its standard output. -f and -l give a 1-based inclusive page range;
// with first at 0 the whole file is read. "-" sends the text to stdout. If the tool is missing or
// fails, the result is empty.
QString PdfText(const QString& path, int first = 0, int last = 0) {
  QStringList args;
  if (first > 0) args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
  args << path << QStringLiteral("-");
  QProcess process;
  process.start(QStringLiteral("pdftotext"), args);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the "Pages:" line of pdfinfo's output. The result is -1 when no such line appears, for
// example when pdfinfo could not run.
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
  // Joins name under the fixture's temporary directory.
  QString Path(const char* name) const { return QString::fromStdString((dir.path() / name).string()); }
  // The viewer's document, lent to a job that the test outlives.
  widget::SharedDocument Borrowed() const { return {viewer->pageView()->document(), [](auto*) {}}; }
};

TEST_F(PrintExport, PrintsTheChosenPageRange) {
  Open({.records = 1000});
  const report::ReportDocument& document = *viewer->pageView()->document();
  QPrinter printer(QPrinter::HighResolution);
  // PreparePrinter takes the document's page setup first; the output then goes to a PDF file so
  // the result can be read back.
  widget::PreparePrinter(document, printer);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("printed.pdf"));
  QList<qint64> progress;
  // The page arguments are 0-based and inclusive: 1 to 3 prints report pages 2, 3 and 4. Progress
  // is reported once before the first page and after each one, giving 0, 1, 2, 3, and returning
  // true lets printing go on.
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
  // RecordsOnPage for index 1 is report page 2. Its first record's first formatted cell must
  // appear on the first printed page.
  document.formattedRow(report::RecordsOnPage(document, 1).first, cells);
  const QString first = PdfText(Path("printed.pdf"), 1, 1);
  EXPECT_TRUE(first.contains(cells.value(0))) << first.left(400).toStdString();
  EXPECT_FALSE(first.contains(QStringLiteral("Item-00000")));
  // The page's footer shows its 1-based number against the total, as "2 / N".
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
  // ".pdf" matches in any letter case, ".xlsx" only in lower case.
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return PdfText(path);
  if (path.endsWith(QStringLiteral(".xlsx"))) {
    QProcess unzip;
    // An .xlsx file is a zip archive. unzip -p writes every member's contents to stdout, where the
    // cell texts can be found among the XML.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
  }
  QFile file(path);
  // Other formats are read directly as UTF-8. A file that cannot be opened gives an empty string.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ExportFormats : public PrintExport, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportFormats, ExportJobWritesTheReportOffTheUserInterfaceThread) {
  Open({.records = 300});
  const QString path = Path(GetParam());
  widget::ExportJob job;
  // The result starts as a failure, so only the job's own finished signal can make it ok.
  engine::EngineError result{engine::EngineErrorKind::ExportFailed, {}, {QStringLiteral("no answer")}};
  bool finished = false;
  QObject::connect(&job, &widget::ExportJob::finished, [&](const engine::EngineError& error) {
    result = error;
    finished = true;
  });
  // The job writes on another thread, so it still reports running right after start returns.
  job.start(Borrowed(), path);
  EXPECT_TRUE(job.isRunning());
  // qWaitFor spins the event loop, which lets the finished signal from the worker thread be
  // delivered here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
  EXPECT_FALSE(job.isRunning());
  ASSERT_TRUE(result.ok()) << engine::ErrorMessage(result, engine::MessageLanguage::English).toStdString();
  const QString text = ExportedText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("Item-00000"))) << text.left(300).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Item-00299")));
}

// "report.PDF" checks that the extension is matched regardless of letter case.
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
  // ".doc" is not an export format. The job must finish with ExportUnsupported and must not create
  // the file.
  job.start(Borrowed(), Path("report.doc"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
  EXPECT_EQ(result.kind, engine::EngineErrorKind::ExportUnsupported);
  EXPECT_FALSE(QFile::exists(Path("report.doc")));
}

TEST(ExportSuffix, AddsTheChosenFiltersExtensionOnlyWhenNoneWasTyped) {
  const QString filters[] = {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("CSV 파일 (*.csv)"),
                             QStringLiteral("Excel workbook (*.xlsx)")};
  // The extension comes from the filter's "(*.ext)" part whatever the label's language, as the
  // Korean label shows. A path that already has an extension keeps it even when it differs from
  // the filter's, and an empty filter or an empty path comes back unchanged.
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
  // 40000 characters is more than the 32,767 that a workbook cell holds. Two cells of this length
  // give the count of 2 expected below.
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
        // accept is invoked as a slot, so the dialog closes just as when its Save button is
        // pressed.
        QMetaObject::invokeMethod(dialog, "accept");
      }
    });
    answer.start(50);
    Trigger(widget::ToolAction::Export);
    // Trigger returns only after the export is done, so the file and the status line can be
    // checked at once.
    answer.stop();
    ASSERT_TRUE(QFile::exists(target)) << viewer->findStatus().toStdString();
    EXPECT_TRUE(viewer->findStatus().contains(target)) << viewer->findStatus().toStdString();
    EXPECT_TRUE(viewer->findStatus().contains(expected)) << viewer->findStatus().toStdString();
  }
}

// The save dialog opens with room for its side bar and columns, and its own
// words (labels, buttons) are the report's language, whatever the host
// installed for the toolkit. Closing it exports nothing and says nothing.
TEST_F(PrintExport, TheSaveDialogIsRoomyAndSpeaksTheReportsLanguage) {
  for (const char* language : {"EN", "KO"}) {
    SCOPED_TRACE(language);
    const auto lang =
        std::string(language) == "KO" ? engine::MessageLanguage::Korean : engine::MessageLanguage::English;
    Open({.records = 50, .language = language});
    QSize size;
    QMap<int, QString> labels;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      size = dialog->size();
      for (auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
                         QFileDialog::Reject})
        labels[label] = dialog->labelText(label);
      GrabToPng(dialog, QStringLiteral("save-dialog-%1").arg(QString::fromLatin1(language)));
      dialog->reject();
    });
    answer.start(50);
    Trigger(widget::ToolAction::Export);
    answer.stop();
    // At least 800 x 500, or most of a smaller screen (the offscreen one is 800 x 600).
    const QSize screen = viewer->screen()->availableGeometry().size();
    // The dialog must be at least 800 x 500 pixels, or 9/10 of each side of a smaller screen, and
    // never larger than the screen.
    EXPECT_GE(size.width(), std::min(800, screen.width() * 9 / 10)) << screen.width();
    EXPECT_GE(size.height(), std::min(500, screen.height() * 9 / 10)) << screen.height();
    EXPECT_LE(size.width(), screen.width());
    EXPECT_LE(size.height(), screen.height());
    EXPECT_EQ(labels.value(QFileDialog::LookIn), widget::ViewerText(widget::TextId::SaveDialogLookIn, lang));
    EXPECT_EQ(labels.value(QFileDialog::FileName), widget::ViewerText(widget::TextId::SaveDialogFileName, lang));
    EXPECT_EQ(labels.value(QFileDialog::FileType), widget::ViewerText(widget::TextId::SaveDialogFileType, lang));
    EXPECT_EQ(labels.value(QFileDialog::Accept), widget::ViewerText(widget::TextId::SaveDialogSave, lang));
    EXPECT_EQ(labels.value(QFileDialog::Reject), widget::ViewerText(widget::TextId::Cancel, lang));
    // Every label is in Korean and holds Hangul exactly when the report is in Korean; English
    // labels have none.
    for (const QString& label : labels)
      EXPECT_EQ(HasHangul(label), lang == engine::MessageLanguage::Korean) << label.toStdString();
    EXPECT_TRUE(viewer->findStatus().isEmpty()) << "no export was started: " << viewer->findStatus().toStdString();
  }
}

// A long export shows a progress window titled in the report's language,
// wide enough for its title; cancelled, it writes nothing and the status
// line says it was cancelled.
TEST_F(PrintExport, ACancelledExportSaysSoAndItsProgressWindowHasATitle) {
  for (const char* language : {"EN", "KO"}) {
    SCOPED_TRACE(language);
    const auto lang =
        std::string(language) == "KO" ? engine::MessageLanguage::Korean : engine::MessageLanguage::English;
    // 100000 records keep the export running long enough for its progress window to appear and be
    // cancelled.
    Open({.records = 100000, .language = language});
    const QString target = Path((std::string("cancelled-") + language + ".pdf").c_str());
    QString title;
    int width = 0, titleWidth = 0;
    QTimer answer;
    // A 5 ms interval polls often enough to reach the progress window before the export can
    // finish.
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
        QMetaObject::invokeMethod(dialog, "accept");
        return;
      }
      // Once the save dialog has been accepted, later ticks look for the progress window. The
      // non-empty title makes sure it is handled only once.
      auto* progress = viewer->findChild<QProgressDialog*>();
      if (!progress || !title.isEmpty()) return;
      title = progress->windowTitle();
      width = progress->minimumWidth();
      titleWidth = progress->fontMetrics().horizontalAdvance(title);
      // QProgressDialog may wait its minimum duration before showing itself, so it is shown here
      // to be grabbed.
      progress->show();
      GrabToPng(progress, QStringLiteral("export-progress-%1").arg(QString::fromLatin1(language)));
      auto* cancel = progress->findChild<QPushButton*>();
      ASSERT_NE(cancel, nullptr);
      cancel->click();
    });
    answer.start();
    Trigger(widget::ToolAction::Export);
    answer.stop();
    EXPECT_EQ(title, widget::ViewerText(widget::TextId::ExportingTitle, lang));
    // The window must be at least 150 pixels wider than its title's text.
    EXPECT_GE(width, titleWidth + 150) << "room beside the title for a title bar's buttons";
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(viewer->findStatus(), widget::ViewerText(widget::TextId::ExportCancelled, lang));
  }
}
