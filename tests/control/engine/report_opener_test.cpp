/*
 * Tests opening a report. A template and data written by the fixture open into a document with
 * records, pages and formatted rows. A request text written as the module writes it becomes a
 * ReportSource and then a document. A template name that climbs out of the root is refused. Each
 * failure case gives the expected error kind, the file it names and a detail line, and its English
 * and Korean messages both name the file. A missing installation folder is reported as such, apart
 * from a missing template.
 */
#include <gtest/gtest.h>

#include "control/engine/report_opener.h"
#include "control/engine/report_source.h"
#include "control/request/report_request.h"
#include "engine_fixture.h"
#include "tests/support/qt_printers.h"

using namespace engine;
using enginetest::ReportFiles;

TEST(OpenReport, OpensTemplateAndDataIntoPages) {
  ReportFiles files;
  const QString tmpl = files.writeTemplate("R.ozr", enginetest::kDetectionTemplate);
  const QString data = files.writeData("R.txt", enginetest::DetectionData(100));
  OpenedReport opened = OpenReport(files.source(tmpl, data));
  ASSERT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  // 100 records fill at least two pages.
  EXPECT_EQ(opened.document->recordCount(), 100);
  EXPECT_GE(opened.document->pageCount(), 2);
  QStringList row;
  // formattedRow fills row with the first record's cells as they are displayed, one per template
  // column.
  opened.document->formattedRow(0, row);
  EXPECT_EQ(row, (QStringList{QStringLiteral("영업부"), QStringLiteral("PC-1000"), QStringLiteral("Trojan.Win32.Agent.abc"),
                              QStringLiteral("1")}));
}

TEST(OpenReport, ReadsFilesNamedByTheParameterText) {
  ReportFiles files;
  files.writeTemplate("TVR_Virus_Group.ozr", enginetest::kDetectionTemplate);
  files.writeData("TVR_Virus_Group.txt", enginetest::DetectionData(5));
  // The fixture's folder. A trailing slash is dropped before the path is placed in the text, so no
  // separator is doubled before the backslash.
  const QString install = files.path("");
  // As the module composes it: the installation directory, then backslashes.
  const QString text = QStringLiteral(
                           "repository_agent.type=FROM_LOCAL\n"
                           "repository_agent.local.root_path=%1\\Norvasta_Report\\KO\n"
                           "connection.reportname=/TVR_Virus_Group.ozr\n"
                           "connection.pcount=3\n"
                           "connection.args1=nvdata=%1\\Norvasta_Report\\TVR_Virus_Group.txt\n"
                           "connection.args2=nvfield=^NVFIELD^\n"
                           "connection.args3=nvline=^NVLINE^\n")
                           .arg(install.endsWith(u'/') ? install.chopped(1) : install);
  EngineError error;
  // Errors come back through the out parameter; the returned source is only used once error is ok.
  const ReportSource source = SourceFromRequest(control::ParseReportRequest(text), &error);
  ASSERT_TRUE(error.ok()) << ErrorMessage(error, MessageLanguage::English).toStdString();
  // The text's backslashes must come out as forward slashes, with the report name joined under the
  // root path.
  EXPECT_TRUE(source.templatePath.endsWith(QStringLiteral("/Norvasta_Report/KO/TVR_Virus_Group.ozr")));
  EXPECT_EQ(source.fieldToken, QStringLiteral("^NVFIELD^"));
  OpenedReport opened = OpenReport(source);
  ASSERT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  EXPECT_EQ(opened.document->recordCount(), 5);
}

TEST(OpenReport, RefusesATemplateNameLeavingTheRoot) {
  ReportFiles files;
  files.writeData("secret.ozr", "ozr 1\n");
  // The report name climbs out of the KO folder with "..". The root is path("x") with its last two
  // characters removed, which is the fixture folder without "/x".
  const QString text = QStringLiteral("repository_agent.local.root_path=%1\\Norvasta_Report\\KO\n"
                                      "connection.reportname=/..\\secret.ozr\n"
                                      "connection.args1=nvdata=%1\\x.txt\n")
                           .arg(files.path("x").chopped(2));
  EngineError error;
  SourceFromRequest(control::ParseReportRequest(text), &error);
  // The returned source is ignored; only the error kind is checked.
  EXPECT_EQ(error.kind, EngineErrorKind::TemplateOutsideRoot);
}

// One opening failure: what to write, and what the error must report.
struct FailureCase {
  const char* name;
  const char* templateText;  // nullptr: no template file
  const char* dataText;      // nullptr: no data file
  EngineErrorKind kind;
  bool aboutTemplate;        // the error names the template (else the data file)
  const char* detail;        // expected within the details
};

class OpenReportFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OpenReportFails, WithKindFileAndDetail) {
  const FailureCase& c = GetParam();
  ReportFiles files;
  // Without template text, the path points into Norvasta_Report/KO but no file is written there;
  // the data path is handled the same way.
  const QString tmpl = c.templateText ? files.writeTemplate("R.ozr", c.templateText) : files.path("Norvasta_Report/KO/R.ozr");
  const QString data = c.dataText ? files.writeData("R.txt", c.dataText) : files.path("Norvasta_Report/R.txt");
  const OpenedReport opened = OpenReport(files.source(tmpl, data));
  // A failed open yields no document.
  EXPECT_FALSE(opened.document);
  EXPECT_EQ(opened.error.kind, c.kind);
  EXPECT_EQ(opened.error.file, c.aboutTemplate ? tmpl : data);
  // The details are rendered in English, joined by newlines, and must contain the case's detail
  // text.
  EXPECT_TRUE(control::Texts(opened.error.details, control::TextLanguage::English)
                  .join(u'\n')
                  .contains(QString::fromUtf8(c.detail)))
      << control::Texts(opened.error.details, control::TextLanguage::English).join(u'\n').toStdString();
  // Both languages produce a message naming the file.
  for (MessageLanguage language : {MessageLanguage::English, MessageLanguage::Korean}) {
    const QString message = ErrorMessage(opened.error, language);
    EXPECT_TRUE(message.contains(opened.error.file));
    // Each kind needs a headline in both languages.
    EXPECT_FALSE(ErrorHeadline(c.kind, language).isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenReportFails,
    ::testing::Values(
        FailureCase{"MissingTemplate", nullptr, "A^NVLINE^", EngineErrorKind::TemplateNotFound, true, "template file not found"},
        FailureCase{"BadTemplate", "ozr 1\ntitle T\ncolumn data=A widht=3\n", "A^NVLINE^", EngineErrorKind::TemplateInvalid,
                    true, "R.ozr:3: unknown attribute 'widht' for 'column'"},
        FailureCase{"MissingData", "ozr 1\ntitle T\ncolumn data=A\n", nullptr, EngineErrorKind::DataNotFound, false, "R.txt"},
        FailureCase{"EmptyData", "ozr 1\ntitle T\ncolumn data=A\n", "", EngineErrorKind::DataEmpty, false, "R.txt"},
        FailureCase{"ColumnNotInData", "ozr 1\ntitle T\ncolumn data=A\ncolumn data=Z\n", "A^NVFIELD^B^NVLINE^1^NVFIELD^2^NVLINE^",
                    EngineErrorKind::TemplateDataMismatch, true, "R.ozr:4: data column 'Z' not found in the data file (its columns: A, B)"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A missing installation folder is named as such, not as a missing template;
// a missing template inside an existing installation stays a missing template.
TEST(OpenReportInstallation, AMissingInstallationFolderIsSaidSo) {
  ReportFiles files;
  const QString data = files.writeData("R.txt", "A^NVLINE^");
  struct Case {
    QString templatePath;
    EngineErrorKind kind;
    QString file;
  };
  // This folder is never created.
  const QString gone = files.path("no-such-install");
  const Case cases[] = {
      {gone + QStringLiteral("/Norvasta_Report/KO/R.ozr"), EngineErrorKind::InstallationNotFound, gone},
      {gone + QStringLiteral("/Norvasta_Report/EN/R.ozr"), EngineErrorKind::InstallationNotFound, gone},
      {files.path("Norvasta_Report/KO/Other.ozr"), EngineErrorKind::TemplateNotFound, files.path("Norvasta_Report/KO/Other.ozr")},
  };
  for (const Case& c : cases) {
    const OpenedReport opened = OpenReport(files.source(c.templatePath, data));
    EXPECT_EQ(opened.error.kind, c.kind) << c.templatePath.toStdString();
    EXPECT_EQ(opened.error.file, c.file) << c.templatePath.toStdString();
  }
  // The Korean headline is compared word for word.
  EXPECT_EQ(ErrorHeadline(EngineErrorKind::InstallationNotFound, MessageLanguage::Korean),
            QStringLiteral("콘솔 설치 폴더를 찾을 수 없습니다."));
}
