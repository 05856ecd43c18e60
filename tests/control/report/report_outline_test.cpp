// The outline's page of each group against the painted pages: the first
// page that shows the group's header, in every layout that moves headers
// (a chart taking the first page, a group per page, a header that would be
// left alone at the foot of a page).
#include <gtest/gtest.h>

#include "control/report/page_texts.h"
#include "control/report/report_outline.h"
#include "report_test_support.h"

using namespace report;
using reporttest::GroupedRows;
using reporttest::OpenReport;

namespace {

// Records and groupSize feed GroupedRows. The name labels the test and selects the extra chart
// check below.
struct OutlineCase {
  const char* name;
  const char* templateText;
  int records;
  int groupSize;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

// Scans pages in order and returns the first one with a painted text beginning with the given
// text, or -1 if no page shows it. The prefix match is exact enough because GroupedRows pads every
// group name to the same width, so "Group G001" never matches "Group G010".
int FirstPageShowing(const ReportDocument& document, const QString& text) {
  for (int page = 0; page < document.pageCount(); ++page)
    for (const PaintedText& painted : PageTexts(document, page))
      if (painted.full.startsWith(text)) return page;
  return -1;
}

}  // namespace

class ReportOutlineLayouts : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ReportOutlineLayouts, EachGroupPointsAtThePageShowingItsHeader) {
  const OutlineCase c = GetParam();
  testsupport::TempDir dir;
  auto opened = OpenReport(dir, c.templateText, GroupedRows(c.records, c.groupSize));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& document = *opened.document;
  // Confirms that this layout really leaves no rows on the first page, so the group pages here
  // must move past the chart.
  if (std::string(c.name) == "ChartOnItsOwnPage") {
    ASSERT_EQ(document.layout().capacity(0), 0) << "the chart takes page 1";
  }
  const std::vector<OutlineGroup> outline = ReportOutline(document);
  // Rounds up. For example, 400 records in groups of 37 give 10 full groups and one of 30, which
  // is 11.
  const int groups = (c.records + c.groupSize - 1) / c.groupSize;
  ASSERT_EQ(outline.size(), static_cast<std::size_t>(groups));
  qint64 counted = 0;
  for (int g = 0; g < groups; ++g) {
    const OutlineGroup& group = outline[static_cast<std::size_t>(g)];
    // Same zero-padded form as GroupedRows writes, e.g. group 7 is "G007".
    const QString name = QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0'));
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(group.name, name);
    EXPECT_EQ(group.page, FirstPageShowing(document, QStringLiteral("Group ") + name));
    counted += group.count;
  }
  // The group counts must add up to every record, so no record is lost or counted twice.
  EXPECT_EQ(counted, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReportOutlineLayouts,
    ::testing::Values(
        OutlineCase{"Flowing", "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Value\ngroup data=Group header=\"Group {value}\"\n",
                    400, 37},
        OutlineCase{"NewPageEach",
                    "ozr 1\ntitle T\ncolumn data=Name\ngroup data=Group header=\"Group {value}\" new-page=yes\n", 120, 30},
        OutlineCase{"ChartOnItsOwnPage",
                    "ozr 1\ntitle T\ncolumn data=Name\ngroup data=Group header=\"Group {value}\" footer=\"{count}\"\n"
                    "chart type=bar title=C category=Group height=250\n",
                    300, 20},
        OutlineCase{"ManySmallGroups",
                    "ozr 1\ntitle T\ncolumn data=Name\ngroup data=Group header=\"Group {value}\" footer=\"n={count}\"\n", 500, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportOutline, AnUngroupedReportHasNoGroups) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=Name\n", GroupedRows(50, 10));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  EXPECT_TRUE(ReportOutline(*opened.document).empty());
  // Even with no groups, asking for group 0 gives page 0 and an empty name.
  EXPECT_EQ(OutlineGroupPage(*opened.document, 0), 0);
  EXPECT_EQ(OutlineGroupName(*opened.document, 0), QString());
}
