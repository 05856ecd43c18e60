#include <gtest/gtest.h>

#include "control/report/template_parser.h"
#include "tests/support/qt_printers.h"

using namespace report;

namespace {

QStringList Messages(const TemplateParseResult& result) {
  QStringList messages;
  for (const TemplateIssue& issue : result.issues) messages.append(issue.message());
  return messages;
}

TemplateParseResult Parse(const char* text) { return ParseTemplate(QByteArray(text), QStringLiteral("t.ozr")); }

}  // namespace

TEST(TemplateParser, ReadsEveryElementOfAFullTemplate) {
  const QByteArray text =
      "\xEF\xBB\xBF# comment line\n"
      "ozr 1\r\n"
      "title \"바이러스 감염 현황\"\n"
      "subtitle \"부서별 \\\"집계\\\"\"\n"
      "page size=A3 orientation=landscape margin=10\n"
      "font size=9\n"
      "column data=Department caption=\"부서\" width=20\n"
      "column data=Count caption=\"건수\" width=8 format=number decimals=1 thousands=no\n"
      "column data=DetectedAt caption=\"탐지 일시\" format=date date=\"yyyy.MM.dd\" align=center\n"
      "sort data=Count order=desc type=number\n"
      "sort data=DetectedAt\n"
      "group data=Department header=\"부서: {value}\" footer=\"소계 {count}건\" sum=Count new-page=yes\n"
      "totals label=\"합계 {count}건\" sum=Count\n"
      "chart type=pie title=\"상위\" category=Department value=sum sum=Count top=5 other=\"기타\" height=70 place=own-page\n"
      "chart type=line category=DetectedAt by=month\n";
  const TemplateParseResult result = ParseTemplate(text, QStringLiteral("t.ozr"));
  ASSERT_TRUE(result.issues.isEmpty()) << Messages(result).join(u'\n').toStdString();
  const ReportTemplate& r = *result.report;
  EXPECT_EQ(r.title, QStringLiteral("바이러스 감염 현황"));
  EXPECT_EQ(r.subtitle, QStringLiteral("부서별 \"집계\""));
  EXPECT_EQ(r.pageSize, PageSize::A3);
  EXPECT_EQ(r.orientation, Orientation::Landscape);
  EXPECT_DOUBLE_EQ(r.marginMm, 10);
  EXPECT_DOUBLE_EQ(r.fontSizePt, 9);
  ASSERT_EQ(r.columns.size(), 3);
  EXPECT_EQ(r.columns[0].caption, QStringLiteral("부서"));
  EXPECT_EQ(r.columns[0].align, Alignment::Left);
  EXPECT_EQ(r.columns[1].format.kind, ValueKind::Number);
  EXPECT_EQ(r.columns[1].format.decimals, 1);
  EXPECT_FALSE(r.columns[1].format.thousands);
  EXPECT_EQ(r.columns[1].align, Alignment::Right) << "numbers default to the right";
  EXPECT_EQ(r.columns[2].format.datePattern, QStringLiteral("yyyy.MM.dd"));
  EXPECT_EQ(r.columns[2].align, Alignment::Center);
  EXPECT_EQ(r.columns[2].at.line, 9);
  ASSERT_EQ(r.sortKeys.size(), 2);
  EXPECT_EQ(r.sortKeys[0].order, SortOrder::Descending);
  EXPECT_EQ(r.sortKeys[0].type, SortType::Number);
  EXPECT_EQ(r.sortKeys[1].order, SortOrder::Ascending);
  ASSERT_TRUE(r.hasGroup);
  EXPECT_EQ(r.group.header, QStringLiteral("부서: {value}"));
  EXPECT_EQ(r.group.sumColumns, QStringList{QStringLiteral("Count")});
  EXPECT_TRUE(r.group.newPage);
  ASSERT_TRUE(r.hasTotals);
  EXPECT_EQ(r.totals.label, QStringLiteral("합계 {count}건"));
  ASSERT_EQ(r.charts.size(), 2);
  EXPECT_EQ(r.charts[0].type, ChartType::Pie);
  EXPECT_EQ(r.charts[0].value, ChartValue::Sum);
  EXPECT_EQ(r.charts[0].sumColumn, QStringLiteral("Count"));
  EXPECT_EQ(r.charts[0].top, 5);
  EXPECT_EQ(r.charts[0].otherLabel, QStringLiteral("기타"));
  EXPECT_EQ(r.charts[0].placement, ChartPlacement::OwnPage);
  EXPECT_EQ(r.charts[1].type, ChartType::Line);
  EXPECT_TRUE(r.charts[1].byMonth);
}

TEST(TemplateParser, ReadsUtf16WithBom) {
  const QString text = QStringLiteral("ozr 1\ntitle \"하드웨어\"\ncolumn data=PCName\n");
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  const TemplateParseResult result = ParseTemplate(bytes, QStringLiteral("t.ozr"));
  ASSERT_TRUE(result.report) << Messages(result).join(u'\n').toStdString();
  EXPECT_EQ(result.report->title, QStringLiteral("하드웨어"));
}

struct BadCase {
  const char* name;
  const char* text;
  std::vector<const char*> messages;
};

class TemplateParserRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(TemplateParserRejects, WithMessagesNamingFileAndLine) {
  const TemplateParseResult result = Parse(GetParam().text);
  EXPECT_FALSE(result.report);
  QStringList expected;
  for (const char* message : GetParam().messages) expected.append(QString::fromUtf8(message));
  EXPECT_EQ(Messages(result), expected);
}

#define HEAD "ozr 1\ntitle T\n"
#define COL "column data=A\n"

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateParserRejects,
    ::testing::Values(
        BadCase{"Empty", "", {"t.ozr: empty template: no 'ozr 1' line"}},
        BadCase{"NoVersionLine", "title T\n" COL, {"t.ozr:1: the first line must be 'ozr 1' (the format version)"}},
        BadCase{"FutureVersion", "ozr 2\ntitle T\n" COL, {"t.ozr:1: unsupported format version '2' (this reader knows version 1)"}},
        BadCase{"UnknownKeyword", HEAD COL "colum data=B\n", {"t.ozr:4: unknown keyword 'colum'"}},
        BadCase{"UnknownAttribute", HEAD "column data=A colour=red\n", {"t.ozr:3: unknown attribute 'colour' for 'column'"}},
        BadCase{"MissingData", HEAD "column caption=X\n", {"t.ozr:3: 'column' needs data="}},
        BadCase{"BadWidth", HEAD "column data=A width=0\n", {"t.ozr:3: bad value '0' for width= (a number from 1 to 100)"}},
        BadCase{"BadAlign", HEAD "column data=A align=middle\n", {"t.ozr:3: bad value 'middle' for align= (one of left, center, right)"}},
        BadCase{"DecimalsWithoutNumber", HEAD "column data=A decimals=2\n", {"t.ozr:3: decimals= and thousands= need format=number"}},
        BadCase{"BadDecimals", HEAD "column data=A format=number decimals=9\n", {"t.ozr:3: bad value '9' for decimals= (0 to 6)"}},
        BadCase{"UnclosedQuote", HEAD "column data=A caption=\"open\n", {"t.ozr:3: missing closing quote"}},
        BadCase{"TextAfterQuote", HEAD "column data=\"A\"B\n", {"t.ozr:3: text after a closing quote"}},
        BadCase{"NoColumns", HEAD, {"t.ozr: no 'column' line"}},
        BadCase{"TitleTwice", HEAD "title U\n" COL, {"t.ozr:3: 'title' given twice"}},
        BadCase{"AttributeTwice", HEAD "column data=A data=B\n", {"t.ozr:3: 'data' given twice"}},
        BadCase{"BadPageSize", HEAD "page size=B5\n" COL, {"t.ozr:3: bad value 'B5' for size= (one of a4, a3, letter)"}},
        BadCase{"SecondGroup", HEAD COL "group data=A\ngroup data=A\n", {"t.ozr:5: only one 'group' line is allowed"}},
        BadCase{"SumNotShown", HEAD COL "totals sum=B\n", {"t.ozr:4: totals sum of 'B' has no column to be drawn in; add a 'column data=\"B\"' line"}},
        BadCase{"ChartWithoutType", HEAD COL "chart category=A\n", {"t.ozr:4: 'chart' needs type= (bar, pie or line)"}},
        BadCase{"TopOnLine", HEAD COL "chart type=line category=A top=3\n", {"t.ozr:4: top= is for bar and pie charts"}},
        BadCase{"MonthOnBar", HEAD COL "chart type=bar category=A by=month\n", {"t.ozr:4: by=month is for line charts"}},
        BadCase{"SumWithoutColumn", HEAD COL "chart type=bar category=A value=sum\n", {"t.ozr:4: value=sum needs sum=\"<data column>\""}},
        BadCase{"TopOutOfRange", HEAD COL "chart type=bar category=A top=51\n", {"t.ozr:4: bad value '51' for top= (1 to 50)"}},
        // Not-a-number compares false with either bound, so it needs its own cases.
        BadCase{"InfiniteWidth", HEAD "column data=A width=inf\n", {"t.ozr:3: bad value 'inf' for width= (a number from 1 to 100)"}},
        BadCase{"NanWidth", HEAD "column data=A width=nan\n", {"t.ozr:3: bad value 'nan' for width= (a number from 1 to 100)"}},
        BadCase{"NanFontSize", HEAD "font size=NaN\n" COL, {"t.ozr:3: bad value 'NaN' for size= (a number from 6 to 16)"}},
        BadCase{"NanMargin", HEAD "page margin=nan\n" COL, {"t.ozr:3: bad value 'nan' for margin= (a number from 5 to 40)"}},
        BadCase{"NanChartHeight", HEAD COL "chart type=bar category=A height=nan\n", {"t.ozr:4: bad value 'nan' for height= (a number from 30 to 250)"}},
        BadCase{"SeveralProblemsAllReported", HEAD "column data=A width=x\nsort data=A order=up\n",
                {"t.ozr:3: bad value 'x' for width= (a number from 1 to 100)", "t.ozr:4: bad value 'up' for order= (one of asc, desc)"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(TemplateParser, NamesTheFirstLineThatIsNotUtf8) {
  const TemplateParseResult result = Parse("ozr 1\ntitle \"\xC7\xCF\xB5\xE5\"\n" COL);  // CP949 bytes
  EXPECT_EQ(Messages(result), QStringList{QStringLiteral("t.ozr:2: not UTF-8 text (save the template as UTF-8)")});
}

TEST(TemplateParser, EnforcesSizeAndCountLimits) {
  QByteArray big = HEAD COL;
  big.append(QByteArray(limits::kMaxTemplateBytes, '#'));
  EXPECT_EQ(Messages(ParseTemplate(big, QStringLiteral("t.ozr"))),
            QStringList{QStringLiteral("t.ozr: larger than 65536 bytes")});

  QByteArray many = HEAD;
  for (int i = 0; i <= limits::kMaxColumns; ++i) many.append("column data=C" + QByteArray::number(i) + "\n");
  EXPECT_EQ(Messages(ParseTemplate(many, QStringLiteral("t.ozr"))),
            QStringList{QStringLiteral("t.ozr:35: more than 32 columns")});

  QByteArray longLine = HEAD COL "subtitle \"" + QByteArray(2100, 'x') + "\"\n";
  EXPECT_EQ(Messages(ParseTemplate(longLine, QStringLiteral("t.ozr"))),
            QStringList{QStringLiteral("t.ozr:4: line longer than 2000 characters")});
}
