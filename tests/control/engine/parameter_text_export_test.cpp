// The whole path on the sample installation, as `reportctl export` runs it:
// the module's parameter text for /reports12, then PDF, CSV and XLSX.
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "control/data/data_file.h"
#include "control/engine/parameter_text_export.h"
#include "engine_fixture.h"
#include "tests/support/qt_printers.h"

using namespace engine;

namespace {

// REPORTS_SAMPLE_DIR ends in /Norvasta_Report, and removing that part leaves the installation
// root. The text uses backslash paths in which %1 is the root, %2 the language folder and %3 the
// report name.
QString SampleParameterText(const QString& language, const QString& report) {
  QString install = QStringLiteral(REPORTS_SAMPLE_DIR);
  install.chop(QStringLiteral("/Norvasta_Report").size());
  return QStringLiteral(
             "repository_agent.type=FROM_LOCAL\n"
             "repository_agent.local.root_path=%1\\Norvasta_Report\\%2\n"
             "connection.reportname=/%3.ozr\n"
             "connection.pcount=3\n"
             "connection.args1=nvdata=%1\\Norvasta_Report\\%3.txt\n"
             "connection.args2=nvfield=^NVFIELD^\n"
             "connection.args3=nvline=^NVLINE^\n"
             "viewer.useoutborder=false\n"
             "viewer.usestatusbar=false\n"
             "viewer.bgcolor=ffffff\n"
             "viewer.viewmode=fittoframe\n"
             "viewer.namespace=Norvasta_Report\\ozviewer\n"
             "toolbar.all=true\n")
      .arg(install, language, report);
}

// Waits up to 60 seconds and returns only standard output; a tool that fails to start yields an
// empty string, so the later checks fail.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST(ParameterTextExport, SampleVirusGroupReportToPdfCsvAndXlsx) {
  enginetest::ReportFiles files;
  const QString text = SampleParameterText(QStringLiteral("KO"), QStringLiteral("TVR_Virus_Group"));
  // A request that points to the KO folder must produce Korean messages.
  EXPECT_EQ(MessageLanguageOf(control::ParseReportRequest(text)), MessageLanguage::Korean);

  const QString pdf = files.path("r.pdf");
  const EngineError pdfError = ExportFromParameterText(text, pdf);
  ASSERT_TRUE(pdfError.ok()) << ErrorMessage(pdfError, MessageLanguage::English).toStdString();
  // With "-" as its output, pdftotext writes the extracted layout text to standard output.
  const QString pdfText = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* expected : {"부서별 바이러스 감염 현황", "PC 이름", "바이러스 이름", "탐지 일시", "부서: 개발팀", "소계"})
    EXPECT_TRUE(pdfText.contains(QString::fromUtf8(expected))) << expected;

  // The CSV holds every record of the data file.
  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");
  // No error pointer is passed; a failed open is caught only by the ASSERT that follows.
  const auto data = control::DataFile::open(QStringLiteral(REPORTS_SAMPLE_DIR "/TVR_Virus_Group.txt"), options, nullptr);
  ASSERT_TRUE(data);
  const QString csv = files.path("r.csv");
  ASSERT_TRUE(ExportFromParameterText(text, csv).ok());
  QFile csvFile(csv);
  ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
  // Every CSV line ends in CRLF, so the count is one per record plus the header.
  EXPECT_EQ(csvFile.readAll().count("\r\n"), data->recordCount() + 1);
  // Checks every 97th record, not all of them, by looking for its PCName in the PDF text.
  for (qint64 i = 0; i < data->recordCount(); i += 97)
    EXPECT_TRUE(pdfText.contains(data->field(i, data->columnIndex(u"PCName")))) << "record " << i << " is in the PDF";

  const QString xlsx = files.path("r.xlsx");
  ASSERT_TRUE(ExportFromParameterText(text, xlsx).ok());
  // unzip -p prints the first worksheet's XML, where each "<row " opens one row: the header plus
  // one per record.
  EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")})
                .count(QStringLiteral("<row ")),
            data->recordCount() + 1);
}

TEST(ParameterTextExport, ErrorsNameTheFileAndFollowTheReportLanguage) {
  enginetest::ReportFiles files;
  // An EN request for a report that does not exist must be reported in English.
  const QString missing = SampleParameterText(QStringLiteral("EN"), QStringLiteral("TVR_No_Such_Report"));
  EXPECT_EQ(MessageLanguageOf(control::ParseReportRequest(missing)), MessageLanguage::English);
  const EngineError error = ExportFromParameterText(missing, files.path("r.pdf"));
  EXPECT_EQ(error.kind, EngineErrorKind::TemplateNotFound);
  // The error must carry the template path built from root_path, the language folder and
  // reportname.
  EXPECT_TRUE(error.file.endsWith(QStringLiteral("/Norvasta_Report/EN/TVR_No_Such_Report.ozr"))) << error.file.toStdString();
  // A missing template must not leave an output file behind.
  EXPECT_FALSE(QFile::exists(files.path("r.pdf")));
  // A valid request whose target has the .docx extension is refused as an unsupported export.
  EXPECT_EQ(ExportFromParameterText(SampleParameterText(QStringLiteral("KO"), QStringLiteral("TVR_Virus_Group")),
                                    files.path("r.docx"))
                .kind,
            EngineErrorKind::ExportUnsupported);
}
