/*
 * Checks how a report's flow lines are split over pages by the document's PageLayout; the flow
 * lines are group headers, records, group footers and the totals line. Each test writes a small
 * report definition and its rows through OpenReport into a temporary directory. It then reads each
 * page back with Flow as short codes: H and F with the group number, R with the record number, and
 * T for totals. Together the tests cover page capacities, header and footer placement, pages
 * forced by new-page groups and an own-page chart, empty data, placeholder filling, and continued
 * headers.
 */
#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

#include "control/report/page_texts.h"
#include "report_test_support.h"

using namespace report;
using reporttest::GroupedRows;
using reporttest::OpenReport;

namespace {

// Every flow line of every page, in page order, as short strings.
std::vector<std::string> Flow(const ReportDocument& document, int page) {
  // The page's lines run from pageFirstLine up to, but not including, pageEndLine. A record's
  // number comes from the document index through recordAt on the line's position.
  std::vector<std::string> lines;
  const PageLayout& layout = document.layout();
  for (qint64 l = layout.pageFirstLine(page); l < layout.pageEndLine(page); ++l) {
    const FlowLine line = layout.lineAt(l);
    switch (line.kind) {
      case LineKind::GroupHeader: lines.push_back("H" + std::to_string(line.group)); break;
      case LineKind::GroupFooter: lines.push_back("F" + std::to_string(line.group)); break;
      case LineKind::Totals: lines.push_back("T"); break;
      case LineKind::Record: lines.push_back("R" + std::to_string(document.index().recordAt(line.position))); break;
    }
  }
  return lines;
}

}  // namespace

TEST(PageLayout, PlainTableFillsPagesInOrder) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Value\ntotals\n", GroupedRows(250, 1000));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  const PageLayout& layout = doc.layout();
  // capacity(0) is the first page's room in lines, and capacity(1) is a later page's room.
  const int first = layout.capacity(0), later = layout.capacity(1);
  ASSERT_GT(first, 10);
  ASSERT_GT(later, first) << "the first page carries the title block";
  const qint64 lines = 250 + 1;  // records and totals
  // The first page takes first lines, and the rest are a ceiling division by later. For example,
  // with first=40 and later=50, the remaining 211 lines need (211+49)/50 = 5 more pages, so 6 in
  // all.
  const int expectedPages = 1 + static_cast<int>((lines - first + later - 1) / later);
  EXPECT_EQ(doc.pageCount(), expectedPages);
  // Records are numbered from 0, so page 1 starts with record number first once page 0 is full.
  EXPECT_EQ(Flow(doc, 1).front(), "R" + std::to_string(first));
  EXPECT_EQ(Flow(doc, doc.pageCount() - 1).back(), "T");
  qint64 total = 0;
  // Summing each page's line span gives 251 only if no line is dropped or repeated between pages.
  for (int p = 0; p < doc.pageCount(); ++p) total += layout.pageEndLine(p) - layout.pageFirstLine(p);
  EXPECT_EQ(total, lines) << "every line is on exactly one page";
}

// 120 records in groups of 7. Header and footer lines surround each group, a page must never end
// on a header, and the footer, sum and totals texts are checked.
TEST(PageLayout, GroupsCarryHeadersAndFootersAndNeverOrphanAHeader) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Value format=number\n"
                           "group data=Group footer=\"{count}\" sum=Value\ntotals sum=Value\n",
                           GroupedRows(120, 7));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  std::vector<std::string> all;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const auto lines = Flow(doc, p);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back()[0], 'H') << "page " << p << " ends with a group header";
    all.insert(all.end(), lines.begin(), lines.end());
  }
  // 18 groups (17 of 7, one of 1): header + records + footer each, then totals.
  ASSERT_EQ(all.size(), 120u + 18 * 2 + 1);
  // Group 0 spans indices 0 to 8: H0, R0 to R6, then F0. Group 1 then starts at 9 with its first
  // record, R7, at 10.
  EXPECT_EQ(all[0], "H0");
  EXPECT_EQ(all[8], "F0");
  EXPECT_EQ(all[9], "H1");
  EXPECT_EQ(all[10], "R7");
  EXPECT_EQ(all.back(), "T");
  // The footer template {count} is filled with group 0's record count, which is 7. Group 17 holds
  // one record, and its sum is checked.
  EXPECT_EQ(doc.groupFooterText(0), QStringLiteral("7"));
  EXPECT_DOUBLE_EQ(doc.index().groups[17].sums[0], 119);
  // The totals sum is formatted through the Value column's number format, with a thousands
  // separator.
  EXPECT_EQ(doc.formatSum(QStringLiteral("Value"), doc.index().totalSums[0]), QStringLiteral("7,140"));
}

// The own-page chart leaves page 0 with no room for flow lines. Each of the three groups of three
// then starts its own page, which makes 4 pages.
TEST(PageLayout, NewPageGroupsAndChartOnItsOwnPage) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle T\ncolumn data=Name\ngroup data=Group new-page=yes\n"
                           "chart type=bar category=Group place=own-page\n",
                           GroupedRows(9, 3));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  EXPECT_EQ(doc.layout().capacity(0), 0);
  ASSERT_EQ(doc.pageCount(), 4);
  EXPECT_TRUE(Flow(doc, 0).empty());
  EXPECT_EQ(Flow(doc, 1), (std::vector<std::string>{"H0", "R0", "R1", "R2"}));
  EXPECT_EQ(Flow(doc, 3), (std::vector<std::string>{"H2", "R6", "R7", "R8"}));
}

// With only a header row there are no records. One page holds just the totals line, and {count}
// becomes 0.
TEST(PageLayout, HeaderOnlyDataGivesOnePage) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=Name\ntotals label=\"{count}\"\n", {{"Group", "Name", "Value"}});
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  EXPECT_EQ(opened.document->pageCount(), 1);
  EXPECT_EQ(Flow(*opened.document, 0), std::vector<std::string>{"T"});
  EXPECT_EQ(opened.document->totalsText(), QStringLiteral("0"));
}

// Placeholders are filled in a single pass. A group value that itself contains {count} {value} is
// shown as written, not expanded again.
TEST(PageLayout, PlaceholdersAreFilledOnceAndValuesStayAsWritten) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle T\ncolumn data=Name\n"
                           "group data=Group header=\"G: {value} ({count})\" footer=\"{count} x {value}\"\n",
                           {{"Group", "Name", "Value"}, {"{count} {value}", "a", "1"}, {"{count} {value}", "b", "2"}});
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  EXPECT_EQ(opened.document->groupHeaderText(0), QStringLiteral("G: {count} {value} (2)"));
  EXPECT_EQ(opened.document->groupFooterText(0), QStringLiteral("2 x {count} {value}"));
}

// Over a range of sizes: a page that goes on with a group from the page
// before repeats that group's header (marked as continued), and the report
// total never stands alone on the last page.
TEST(PageLayout, ContinuedGroupsRepeatTheirHeaderAndTheTotalKeepsCompany) {
  // A report shape: plain or grouped, and the record count per group passed to GroupedRows.
  struct Shape {
    const char* name;
    bool grouped;
    int groupSize;
  };
  for (const Shape shape : {Shape{"plain", false, 1}, Shape{"small groups", true, 7}, Shape{"long groups", true, 90}}) {
    int continuedPages = 0;
    // Record counts from 40 to 200 in steps of 3 move the page breaks across different points in
    // the groups. Each count gets a fresh directory and report.
    for (int count = 40; count <= 200; count += 3) {
      testsupport::TempDir dir;
      std::string text = "ozr 1\ntitle \"T\"\ncolumn data=Name caption=\"Name\"\ncolumn data=Value caption=\"Value\" format=number\n";
      if (shape.grouped) text += "group data=Group header=\"Group {value}\" footer=\"Sub {count}\"\n";
      text += "totals label=\"Total {count}\"\n";
      auto opened = OpenReport(dir, text, GroupedRows(count, shape.groupSize));
      ASSERT_TRUE(opened.document) << opened.failure.toStdString();
      // English is set so a continued header carries the " (continued)" suffix checked below.
      opened.document->setKorean(false);
      const ReportDocument& doc = *opened.document;
      const PageLayout& layout = doc.layout();
      const int last = doc.pageCount() - 1;
      // The last page must hold at least two lines, so the totals line is never alone there.
      EXPECT_GE(layout.pageEndLine(last) - layout.pageFirstLine(last), 2) << shape.name << ", " << count << " records";
      for (int page = 1; page <= last; ++page) {
        const FlowLine first = layout.lineAt(layout.pageFirstLine(page));
        // In a grouped report, a page that starts with neither a header nor totals continues a
        // group from the page before. continuedGroup must name exactly that group, and -1
        // otherwise.
        const bool midGroup = shape.grouped && first.kind != LineKind::GroupHeader && first.kind != LineKind::Totals;
        EXPECT_EQ(layout.continuedGroup(page), midGroup ? first.group : -1) << shape.name << ", page " << page;
        // The page's flow lines plus its leadingRows must fit within the page's capacity.
        EXPECT_LE(layout.pageEndLine(page) - layout.pageFirstLine(page) + layout.leadingRows(page), layout.capacity(page));
        if (!midGroup) continue;
        ++continuedPages;
        QStringList shown;
        for (const PaintedText& painted : PageTexts(doc, page)) shown.append(painted.shown);
        EXPECT_TRUE(shown.contains(doc.groupHeaderText(first.group) + QStringLiteral(" (continued)")))
            << shape.name << ", page " << page << ": " << shown.join(u'|').toStdString();
      }
    }
    if (shape.grouped) {
      // A grouped shape must meet at least one continued page, or the header checks above were
      // never run.
      EXPECT_GT(continuedPages, 0) << shape.name << ": the sizes tried include continued groups";
    }
  }
}
