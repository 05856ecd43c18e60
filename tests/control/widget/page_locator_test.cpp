// Record position -> page and row, checked against a walk over every line
// of reports whose pages hold group headers, footers, totals and charts.
#include <gtest/gtest.h>

#include "control/engine/report_opener.h"
#include "control/engine/report_source.h"
#include "control/request/report_request.h"
#include "control/report/page_locator.h"
#include "generated_report.h"

using namespace viewertest;

namespace {

// Parses the request text, builds a source from it and opens it, returning only the document. The
// error that SourceFromRequest fills is not read here, so each test asserts that the returned
// pointer is set before using it.
std::unique_ptr<report::ReportDocument> OpenDocument(const QString& text) {
  engine::EngineError error;
  const engine::ReportSource source = engine::SourceFromRequest(control::ParseReportRequest(text), &error);
  engine::OpenedReport opened = engine::OpenReport(source);
  return std::move(opened.document);
}

}  // namespace

class PageLocator : public ::testing::TestWithParam<GeneratedOptions> {};

TEST_P(PageLocator, AgreesWithAWalkOverEveryLine) {
  testsupport::TempDir dir;
  const auto document = OpenDocument(WriteGeneratedReport(dir, GetParam()).text);
  ASSERT_TRUE(document);
  const report::PageLayout& layout = document->layout();
  // One expected place per record, indexed by record position, so every record line the walk meets
  // fills exactly its own slot.
  std::vector<report::RecordPlace> expected(static_cast<std::size_t>(document->recordCount()));
  for (int page = 0; page < layout.pageCount(); ++page) {
    // Both start at -1. A page whose lines are all headers, footers, totals or chart keeps first
    // below zero, and the checks below then expect the empty range 0..0.
    qint64 first = -1, end = -1;
    for (qint64 line = layout.pageFirstLine(page); line < layout.pageEndLine(page); ++line) {
      const report::FlowLine flow = layout.lineAt(line);
      if (flow.kind != report::LineKind::Record) continue;
      // The range is half-open: end is one past the last record seen. For example, a page whose
      // record lines carry positions 12 to 49 gives first 12 and end 50.
      expected[static_cast<std::size_t>(flow.position)] = {page, line};
      if (first < 0) first = flow.position;
      end = flow.position + 1;
    }
    const report::PositionRange range = report::RecordsOnPage(*document, page);
    EXPECT_EQ(range.first, first < 0 ? 0 : first) << "page " << page;
    EXPECT_EQ(range.end, first < 0 ? 0 : end) << "page " << page;
  }
  for (qint64 position = 0; position < document->recordCount(); ++position) {
    const report::RecordPlace place = report::LocateRecord(*document, position);
    const report::RecordPlace& want = expected[static_cast<std::size_t>(position)];
    ASSERT_EQ(place.page, want.page) << "position " << position;
    ASSERT_EQ(place.line, want.line) << "position " << position;
    const QRectF row = report::RecordRect(*document, place);
    // Each record's row rectangle must lie wholly inside the page's content area, whatever lines
    // came before it on the page.
    ASSERT_TRUE(layout.geometry().content.contains(row)) << "position " << position;
  }
  // Positions below zero or at recordCount and beyond must give a place that is not valid.
  EXPECT_FALSE(report::LocateRecord(*document, -1).valid());
  EXPECT_FALSE(report::LocateRecord(*document, document->recordCount()).valid());
}

// The cases are a single record, a plain long report, a grouped one, a grouped one with charts,
// and a short grouped report with a chart, so some pages may hold no records at all.
INSTANTIATE_TEST_SUITE_P(Layouts, PageLocator,
                         ::testing::Values(GeneratedOptions{.records = 1}, GeneratedOptions{.records = 500},
                                           GeneratedOptions{.records = 500, .grouped = true},
                                           GeneratedOptions{.records = 500, .grouped = true, .chart = true},
                                           GeneratedOptions{.records = 7, .grouped = true, .chart = true}));

TEST(PageLocatorRows, ConsecutiveRecordsOnAPageAreOneRowApart) {
  testsupport::TempDir dir;
  const auto document = OpenDocument(WriteGeneratedReport(dir, {.records = 100}).text);
  ASSERT_TRUE(document);
  const QRectF a = report::RecordRect(*document, report::LocateRecord(*document, 10));
  const QRectF b = report::RecordRect(*document, report::LocateRecord(*document, 11));
  // This assumes records 10 and 11 fall on the same page with no header line between them, so
  // their tops differ by exactly one rowHeight.
  EXPECT_DOUBLE_EQ(b.top() - a.top(), document->layout().geometry().rowHeight);
  // The third argument picks a column. Column 2's rectangle starts at that column's left edge and
  // keeps the row's top.
  const QRectF cell = report::RecordRect(*document, report::LocateRecord(*document, 10), 2);
  EXPECT_DOUBLE_EQ(cell.left(), document->layout().geometry().columnLeft[2]);
  EXPECT_DOUBLE_EQ(cell.top(), a.top());
}
