/*
 * Checks that a report index built from a template and the rows in kDetections orders records by
 * its sort keys, forms group runs with counts and sums, derives chart figures, and names unknown
 * data columns with their template line. Each test opens a report through OpenReport, which runs
 * the template parser and the data reader over a file in a temporary directory. Order then reads
 * back the record at each display position. The record numbers in the expectations count data rows
 * from 0, skipping the header row, as in the trailing comments of kDetections.
 */
#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"
#include "report_test_support.h"

using namespace report;
using reporttest::OpenReport;

namespace {

// Asks the index for the record at each position from 0 to recordCount, so the result is the
// sorted order of record numbers and is directly comparable with the numbers beside kDetections.
std::vector<qint64> Order(const ReportDocument& document) {
  std::vector<qint64> order;
  for (qint64 p = 0; p < document.recordCount(); ++p) order.push_back(document.index().recordAt(p));
  return order;
}

// The first row is the header. Record 2 has a Count that is no number and record 3 a DetectedAt
// that is no date, so the sorts, sums and month buckets below each meet one field they cannot
// read.
const std::vector<std::vector<std::string>> kDetections = {
    {"Department", "UserName", "Virus", "Count", "DetectedAt"},
    {"영업부", "김철수", "Trojan.A", "3", "2026-01-15 10:00:00"},  // 0
    {"개발팀", "이영희", "Worm.B", "10", "2026-03-02 09:00:00"},    // 1
    {"영업부", "박민수", "Trojan.A", "x", "2026-01-20 11:00:00"},   // 2
    {"개발팀", "최지훈", "Trojan.A", "7", "not a date"},            // 3
    {"총무부", "정수진", "Adware.C", "1", "2026-04-30 23:59:59"},   // 4
};

}  // namespace

TEST(ReportIndex, SortsByKeysWithNonNumbersLast) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=UserName\nsort data=Count order=desc type=number\n", kDetections);
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  // Counts descending are 10 (record 1), 7 (3), 3 (0), 1 (4). Record 2's "x" still comes last,
  // although the order is descending.
  EXPECT_EQ(Order(*opened.document), (std::vector<qint64>{1, 3, 0, 4, 2}));

  auto byTwo = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=UserName\nsort data=Virus\nsort data=UserName order=desc\n", kDetections);
  ASSERT_TRUE(byTwo.document) << byTwo.failure.toStdString();
  // Adware.C; Trojan.A by user descending (최 > 박 > 김); Worm.B.
  EXPECT_EQ(Order(*byTwo.document), (std::vector<qint64>{4, 3, 2, 0, 1}));

  auto byDate = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=UserName\nsort data=DetectedAt order=desc type=date\n", kDetections);
  ASSERT_TRUE(byDate.document) << byDate.failure.toStdString();
  // Latest first; "not a date" last although as text it would lead a descending order.
  EXPECT_EQ(Order(*byDate.document), (std::vector<qint64>{4, 1, 2, 0, 3}));
}

TEST(ReportIndex, GroupsAreRunsWithTheirCountsAndSums) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle T\ncolumn data=UserName\ncolumn data=Count format=number\n"
                           "group data=Department footer=\"{count}\" sum=Count\ntotals sum=Count\n",
                           kDetections);
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportIndex& index = opened.document->index();
  // Three distinct departments give three groups, because the group key also sorts the records
  // into runs.
  ASSERT_EQ(index.groups.size(), 3u);
  // Hangul syllables sort in dictionary order: 개 < 영 < 총. File order stays within a group.
  EXPECT_EQ(index.groups[0].value, QStringLiteral("개발팀"));
  EXPECT_EQ(index.groups[0].count, 2);
  // 개발팀 holds records 1 and 3, so its sum is 10 + 7 = 17.
  EXPECT_DOUBLE_EQ(index.groups[0].sums[0], 17);
  EXPECT_EQ(index.groups[1].value, QStringLiteral("영업부"));
  // The two 개발팀 records fill positions 0 and 1, so 영업부 starts at position 2.
  EXPECT_EQ(index.groups[1].firstPosition, 2);
  EXPECT_DOUBLE_EQ(index.groups[1].sums[0], 3) << "a field that is no number adds nothing";
  EXPECT_EQ(index.groups[2].value, QStringLiteral("총무부"));
  EXPECT_EQ(Order(*opened.document), (std::vector<qint64>{1, 3, 0, 2, 4}));
  ASSERT_EQ(index.totalSums.size(), 1u);
  // 3 + 10 + 7 + 1 = 21 across all records. Record 2's "x" adds nothing here either.
  EXPECT_DOUBLE_EQ(index.totalSums[0], 21);
}

TEST(ReportIndex, ChartFiguresKeepTheTopCategoriesAndBucketMonths) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle T\ncolumn data=Virus\n"
                           "chart type=bar category=Virus top=2\n"
                           "chart type=pie category=Department value=sum sum=Count top=1 other=Rest\n"
                           "chart type=line category=DetectedAt by=month\n",
                           kDetections);
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const auto& charts = opened.document->index().charts;
  ASSERT_EQ(charts.size(), 3);
  // Trojan.A 3; then Adware.C and Worm.B tie at 1: the name decides.
  EXPECT_EQ(charts[0].labels, (QStringList{QStringLiteral("Trojan.A"), QStringLiteral("Adware.C")}));
  EXPECT_EQ(charts[0].values, (QList<double>{3, 1}));
  EXPECT_EQ(charts[1].labels, QStringList{QStringLiteral("개발팀")});
  EXPECT_TRUE(charts[1].hasOther);
  // With top=1 only 개발팀 (17) keeps its own slice, and the rest, 영업부 3 + 총무부 1 = 4, goes to the
  // other slice.
  EXPECT_DOUBLE_EQ(charts[1].other, 4);
  EXPECT_EQ(charts[2].labels, (QStringList{QStringLiteral("2026-01"), QStringLiteral("2026-02"), QStringLiteral("2026-03"),
                                           QStringLiteral("2026-04")}));
  // January holds records 0 and 2. February has no record but still appears with 0, so the months
  // between the first and the last are all listed. Record 3's "not a date" is counted as skipped
  // rather than bucketed.
  EXPECT_EQ(charts[2].values, (QList<double>{2, 0, 1, 1}));
  EXPECT_EQ(charts[2].skippedRecords, 1);
}

TEST(ReportIndex, UnknownDataColumnsAreNamedWithTheirTemplateLine) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=UserName\ncolumn data=virus\nsort data=Severity\n"
                           "chart type=bar category=Severity\n",
                           kDetections);
  ASSERT_FALSE(opened.document);
  EXPECT_TRUE(opened.failure.contains(QStringLiteral("test.ozr:5: data column 'Severity' not found in the data file")))
      << opened.failure.toStdString();
  EXPECT_TRUE(opened.failure.contains(QStringLiteral("test.ozr:6: data column 'Severity'"))) << opened.failure.toStdString();
  EXPECT_FALSE(opened.failure.contains(QStringLiteral("'virus'"))) << "names match ignoring case";
}
