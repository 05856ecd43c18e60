#include "control/request/report_request.h"

#include <gtest/gtest.h>

#include "tests/support/typical_parameter_text.h"

namespace control {
namespace {

using namespace Qt::StringLiterals;

// The text the module composes for /reports0.
constexpr const char16_t* kTypicalText = testsupport::kTypicalParameterText16;

TEST(ReportRequestTest, ReadsTheModulesThirteenEntries) {
  const ReportRequest r = ParseReportRequest(QStringView(kTypicalText));
  EXPECT_EQ(r.repositoryType, u"FROM_LOCAL");
  EXPECT_EQ(r.rootPath, u"C:\\Console\\Norvasta_Report\\KO");
  EXPECT_EQ(r.reportName, u"/TVR_Hardware.ozr");
  EXPECT_EQ(r.parameterCount, 3);
  EXPECT_EQ(r.arguments.size(), 3);
  EXPECT_EQ(r.dataPath(), u"C:\\Console\\Norvasta_Report\\TVR_Hardware.txt");
  EXPECT_EQ(r.fieldToken(), u"^NVFIELD^");
  EXPECT_EQ(r.lineToken(), u"^NVLINE^");
  EXPECT_FALSE(r.useOuterBorder);
  EXPECT_FALSE(r.useStatusBar);
  EXPECT_EQ(r.backgroundColor, QColor(255, 255, 255));
  EXPECT_EQ(r.viewMode, ViewMode::FitToFrame);
  EXPECT_EQ(r.nameSpace, u"Norvasta_Report\\ozviewer");
  EXPECT_TRUE(r.toolbarAll);
}

TEST(ReportRequestTest, CrLfLineEndsGiveTheSameRequest) {
  QString text = QString::fromUtf16(kTypicalText);
  text.replace(u"\n"_s, u"\r\n"_s);
  const ReportRequest r = ParseReportRequest(text);
  EXPECT_EQ(r.rootPath, u"C:\\Console\\Norvasta_Report\\KO");
  EXPECT_EQ(r.lineToken(), u"^NVLINE^");
  EXPECT_TRUE(r.toolbarAll);
}

TEST(ReportRequestTest, EmptyOrMeaninglessTextGivesDefaults) {
  for (const char16_t* text : {u"", u"\n\n\r\n", u"no equals sign here\nnor here",
                               u"=value without key\n", u"\0\0\0"}) {
    SCOPED_TRACE(QString::fromUtf16(text).toStdString());
    const ReportRequest r = ParseReportRequest(QStringView(text));
    EXPECT_TRUE(r.rootPath.isEmpty());
    EXPECT_TRUE(r.reportName.isEmpty());
    EXPECT_EQ(r.parameterCount, -1);
    EXPECT_TRUE(r.arguments.isEmpty());
    EXPECT_FALSE(r.useOuterBorder);
    EXPECT_FALSE(r.useStatusBar);
    EXPECT_EQ(r.backgroundColor, QColor(Qt::white));
    EXPECT_EQ(r.viewMode, ViewMode::FitToFrame);
    EXPECT_TRUE(r.toolbarAll);
  }
}

TEST(ReportRequestTest, ValuesStayVerbatimAfterTheFirstEquals) {
  const ReportRequest r = ParseReportRequest(
      u"repository_agent.local.root_path= /a=b\\ c \n"
      u"connection.args1=nvdata=C:\\x=y.txt\n"
      u"connection.args2=nvfield=\n"
      u"connection.args7=extra\n"
      u"  viewer.namespace  =ns\n");
  EXPECT_EQ(r.rootPath, u" /a=b\\ c ");
  EXPECT_EQ(r.dataPath(), u"C:\\x=y.txt");  // split at the argument's first '='
  EXPECT_TRUE(r.arguments.contains(u"nvfield"_s));
  EXPECT_TRUE(r.fieldToken().isEmpty());
  EXPECT_TRUE(r.arguments.contains(u"extra"_s));  // argsN beyond pcount still read
  EXPECT_EQ(r.nameSpace, u"ns");                // blanks around a key do not matter
}

TEST(ReportRequestTest, DuplicatesLaterLineAndHigherArgumentWin) {
  const ReportRequest r = ParseReportRequest(
      u"connection.reportname=/first.ozr\n"
      u"connection.reportname=/second.ozr\n"
      u"connection.args5=nvdata=high.txt\n"
      u"connection.args1=nvdata=low.txt\n"
      u"connection.args2=nvline=A\n"
      u"connection.args2=nvline=B\n"
      u"toolbar.all=false\n"
      u"toolbar.all=maybe\n");
  EXPECT_EQ(r.reportName, u"/second.ozr");
  EXPECT_EQ(r.dataPath(), u"high.txt");
  EXPECT_EQ(r.lineToken(), u"B");
  EXPECT_TRUE(r.toolbarAll);  // the later, unreadable value falls back to the default
}

TEST(ReportRequestTest, TypedOptionsAndTheirFallbacks) {
  struct Case {
    const char16_t* line;
    bool border, status, toolbar;
    QColor color;
    ViewMode mode;
  };
  const Case cases[] = {
      {u"viewer.useoutborder=TRUE", true, false, true, Qt::white, ViewMode::FitToFrame},
      {u"viewer.useoutborder=yes", false, false, true, Qt::white, ViewMode::FitToFrame},
      {u"viewer.usestatusbar= true ", false, true, true, Qt::white, ViewMode::FitToFrame},
      {u"toolbar.all=False", false, false, false, Qt::white, ViewMode::FitToFrame},
      {u"toolbar.all=", false, false, true, Qt::white, ViewMode::FitToFrame},
      {u"viewer.bgcolor=1A2b3C", false, false, true, QColor(0x1a, 0x2b, 0x3c), ViewMode::FitToFrame},
      {u"viewer.bgcolor=#1a2b3c", false, false, true, Qt::white, ViewMode::FitToFrame},
      {u"viewer.bgcolor=12345", false, false, true, Qt::white, ViewMode::FitToFrame},
      {u"viewer.bgcolor=+12345", false, false, true, Qt::white, ViewMode::FitToFrame},
      {u"viewer.bgcolor=00000g", false, false, true, Qt::white, ViewMode::FitToFrame},
      {u"viewer.bgcolor=000000", false, false, true, Qt::black, ViewMode::FitToFrame},
      {u"viewer.viewmode=FitToWidth", false, false, true, Qt::white, ViewMode::FitToWidth},
      {u"viewer.viewmode=normal", false, false, true, Qt::white, ViewMode::Actual},
      {u"viewer.viewmode=zoom200", false, false, true, Qt::white, ViewMode::FitToFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
    const ReportRequest r = ParseReportRequest(QStringView(c.line));
    EXPECT_EQ(r.useOuterBorder, c.border);
    EXPECT_EQ(r.useStatusBar, c.status);
    EXPECT_EQ(r.toolbarAll, c.toolbar);
    EXPECT_EQ(r.backgroundColor, c.color);
    EXPECT_EQ(r.viewMode, c.mode);
  }
}

TEST(ReportRequestTest, KoreanPathsPassThrough) {
  const ReportRequest r = ParseReportRequest(
      u"repository_agent.local.root_path=D:\\콘솔\\Norvasta_Report\\KO\n"
      u"connection.args1=nvdata=D:\\콘솔\\Norvasta_Report\\보고서.txt");  // no final LF
  EXPECT_EQ(r.rootPath, u"D:\\콘솔\\Norvasta_Report\\KO");
  EXPECT_EQ(r.dataPath(), u"D:\\콘솔\\Norvasta_Report\\보고서.txt");
}

}  // namespace
}  // namespace control
