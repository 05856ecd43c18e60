// Every sample template parses and binds to the header of its sample data
// file, in both languages, and has the shape its report's name promises.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/catalogue_reports.h"
#include "tests/support/qt_printers.h"

#include "control/data/data_file.h"
#include "control/report/template_binding.h"
#include "control/report/template_parser.h"

using namespace report;

namespace {

// Checks only the range of precomposed Hangul syllables, U+AC00 to U+D7A3. Standalone jamo do not
// count.
bool HasHangul(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return true;
  return false;
}

}  // namespace

class SampleTemplate : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleTemplate, ParsesAndBindsToItsDataInBothLanguages) {
  const QString sample = QStringLiteral(REPORTS_SAMPLE_DIR);
  const QString name = QString::fromStdString(GetParam());
  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");
  control::DataError error;
  // The data file is opened once and serves both languages, so both templates must bind to the
  // same header.
  const auto data = control::DataFile::open(sample + u'/' + name + QStringLiteral(".txt"), options, &error);
  ASSERT_TRUE(data) << error.message.english().toStdString();

  for (const char* language : {"KO", "EN"}) {
    const QString path = sample + u'/' + QString::fromLatin1(language) + u'/' + name + QStringLiteral(".ozr");
    // Parse messages are gathered first, and binding messages are appended to them, so a failed
    // expectation shows both.
    const TemplateParseResult parsed = LoadTemplateFile(path);
    QString messages;
    for (const TemplateIssue& issue : parsed.issues) messages += issue.message() + u'\n';
    ASSERT_TRUE(parsed.report) << messages.toStdString();
    TemplateIssues issues;
    BindTemplate(*parsed.report, data->columns(), path, issues);
    for (const TemplateIssue& issue : issues) messages += issue.message() + u'\n';
    EXPECT_TRUE(issues.isEmpty()) << messages.toStdString();

    const ReportTemplate& r = *parsed.report;
    // A Korean template's title must contain Hangul, and an English one's must not.
    EXPECT_EQ(HasHangul(r.title), QByteArray(language) == "KO") << path.toStdString();
    // Report names promise a shape. _Top10 needs a leading bar chart of the top 10.
    if (name.endsWith(QStringLiteral("_Top10"))) {
      ASSERT_FALSE(r.charts.isEmpty()) << path.toStdString();
      EXPECT_EQ(r.charts[0].type, ChartType::Bar);
      EXPECT_EQ(r.charts[0].top, 10);
    }
    // _Month needs a leading line chart bucketed by month.
    if (name.endsWith(QStringLiteral("_Month"))) {
      ASSERT_FALSE(r.charts.isEmpty()) << path.toStdString();
      EXPECT_EQ(r.charts[0].type, ChartType::Line);
      EXPECT_TRUE(r.charts[0].byMonth);
    }
    if (name.endsWith(QStringLiteral("_Group"))) {
      EXPECT_TRUE(r.hasGroup && r.group.dataColumn == QStringLiteral("Department")) << path.toStdString();
    }
    // TVRC_Node is the list of managed nodes itself, not detections per node.
    if (name.startsWith(QStringLiteral("TVR_")) && name.endsWith(QStringLiteral("_Node"))) {
      // Only TVR_ reports ending in _Node group by PCName.
      EXPECT_TRUE(r.hasGroup && r.group.dataColumn == QStringLiteral("PCName")) << path.toStdString();
    }
    if (name.startsWith(QStringLiteral("TVR_")) && name.endsWith(QStringLiteral("_User"))) {
      // TVR_ reports ending in _User group by UserName.
      EXPECT_TRUE(r.hasGroup && r.group.dataColumn == QStringLiteral("UserName")) << path.toStdString();
    }
  }
}

// One test per catalogue report name, named through ReportTestName.
INSTANTIATE_TEST_SUITE_P(Catalogue, SampleTemplate, ::testing::ValuesIn(testsupport::CatalogueReportNames()),
                         testsupport::ReportTestName);

// The example that docs/report-templates.md opens with is a working template
// for the sample data of TVR_Virus_Group.
TEST(DocumentedTemplate, ExampleParsesAndBindsToTheSampleData) {
  QFile doc(QStringLiteral(REPORTS_TEMPLATE_DOC));
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  const QByteArray text = doc.readAll();
  // Finds the first fenced block whose first line begins with "# ". The example starts 4 bytes in,
  // after the three backticks and the newline, and ends at the next fence.
  const qsizetype start = text.indexOf("```\n# ");
  ASSERT_GE(start, 0);
  const qsizetype end = text.indexOf("```", start + 3);
  const QByteArray example = text.mid(start + 4, end - start - 4);
  const TemplateParseResult parsed = ParseTemplate(example, QStringLiteral("example.ozr"));
  QString messages;
  for (const TemplateIssue& issue : parsed.issues) messages += issue.message() + u'\n';
  ASSERT_TRUE(parsed.report) << messages.toStdString();
  EXPECT_TRUE(parsed.report->hasGroup);
  // The example must show both a group and exactly one chart.
  EXPECT_EQ(parsed.report->charts.size(), 1);

  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");
  // No error object is passed, so a failed open shows no message here.
  const auto data = control::DataFile::open(QStringLiteral(REPORTS_SAMPLE_DIR "/TVR_Virus_Group.txt"), options, nullptr);
  ASSERT_TRUE(data);
  TemplateIssues issues;
  BindTemplate(*parsed.report, data->columns(), QStringLiteral("example.ozr"), issues);
  EXPECT_TRUE(issues.isEmpty());
}
