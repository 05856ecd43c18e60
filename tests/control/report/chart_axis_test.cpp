// The value axis of bar and line charts: counts are labelled in whole
// numbers, figures with fractions keep fractional steps, and the axis always
// reaches the largest figure in a handful of round steps.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

#include "control/report/chart_painter.h"
#include "control/report/page_texts.h"
#include "report_test_support.h"

using namespace report;

namespace {

// One axis case: the largest figure, whether the figures are counts, and the step and end of the
// axis that are expected.
struct AxisCase {
  double maxValue;
  bool whole;
  double step;  // expected
  double max;
};

void PrintTo(const AxisCase& c, std::ostream* out) { *out << c.maxValue << (c.whole ? " whole" : " fractional"); }

class ValueAxisSteps : public ::testing::TestWithParam<AxisCase> {};

// Besides the exact step and end, the axis must reach the largest figure in at most ten whole
// steps. For example, a count of 12 gives step 5 and end 15, which is 3 ticks; a fractional 12
// gives 2.5 and 12.5, which is 5 ticks.
TEST_P(ValueAxisSteps, RoundStepsThatCoverTheLargestFigure) {
  const AxisCase c = GetParam();
  const ValueAxis axis = ChooseValueAxis(c.maxValue, c.whole);
  EXPECT_DOUBLE_EQ(axis.step, c.step);
  EXPECT_DOUBLE_EQ(axis.max, c.max);
  EXPECT_GE(axis.max, c.maxValue);
  const double ticks = axis.max / axis.step;
  EXPECT_LE(ticks, 10) << "a handful of ticks";
  EXPECT_NEAR(ticks, std::round(ticks), 1e-9) << "the last tick is the axis' end";
  if (c.whole) {
    EXPECT_EQ(axis.step, std::round(axis.step)) << "a count has no fractions";
  }
}

// A largest figure of 0 still gets an axis from 0 to 1 in one step, so the axis never has zero
// length. Counts and fractional sums of the same size, such as 12 and 1000, are listed side by
// side.
INSTANTIATE_TEST_SUITE_P(Maxima, ValueAxisSteps,
                         ::testing::Values(
                             // Counts.
                             AxisCase{1, true, 1, 1}, AxisCase{2, true, 1, 2}, AxisCase{3, true, 1, 3},
                             AxisCase{7, true, 2, 8}, AxisCase{10, true, 2, 10}, AxisCase{12, true, 5, 15},
                             AxisCase{1000, true, 200, 1000}, AxisCase{0, true, 1, 1},
                             // Sums with fractions keep fractional steps.
                             AxisCase{0.9, false, 0.2, 1.0}, AxisCase{2.5, false, 0.5, 2.5},
                             AxisCase{12, false, 2.5, 12.5}, AxisCase{1000, false, 200, 1000}));

// Keeps the first page as an image in REPORTS_PNG_DIR, when set, for a look.
void KeepImage(const ReportDocument& document, const QString& name) {
  // Without REPORTS_PNG_DIR nothing is written. The image is painted at 2 pixels per point and
  // saved under the given name.
  const char* dir = std::getenv("REPORTS_PNG_DIR");
  if (dir == nullptr) return;
  QImage image((document.pageSizePoints() * 2).toSize(), QImage::Format_RGB32);
  QPainter painter(&image);
  document.paintPage(0, painter, QRectF(QPointF(0, 0), document.pageSizePoints() * 2));
  painter.end();
  QDir().mkpath(QString::fromLocal8Bit(dir));
  image.save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(dir), name));
}

// On the page: a bar chart whose every category counts once.
TEST(ChartAxis, ABarChartOfSingleCountsHasNoFractionalTicks) {
  testsupport::TempDir dir;
  std::vector<std::vector<std::string>> rows = {{"Name", "Amount"}};
  // Four names, two of them Hangul, each appear once with Amount 0.5. A count chart therefore
  // peaks at 1, and a sum chart peaks at 0.5.
  for (const char* name : {"alpha", "beta", "감마", "델타"}) rows.push_back({name, "0.5"});
  struct Case {
    const char* columns;
    const char* chart;
    bool counts;
  };
  // The first case charts counts per name (category only). The second sums Amount per name, so its
  // figures have fractions.
  for (const Case c : {Case{"column data=Name caption=\"Name\"\n", "category=Name", true},
                       Case{"column data=Name caption=\"Name\"\ncolumn data=Amount caption=\"Amount\"\n",
                            "category=Name value=sum sum=Amount", false}}) {
    SCOPED_TRACE(c.chart);
    auto opened = reporttest::OpenReport(
        dir,
        std::string("ozr 1\ntitle \"Counts\"\n") + c.columns + "chart type=bar title=\"Per name\" " + c.chart + "\n",
        rows);
    ASSERT_TRUE(opened.document) << opened.failure.toStdString();
    KeepImage(*opened.document, c.counts ? QStringLiteral("chart-counts") : QStringLiteral("chart-sums"));
    QStringList numbers;
    // Only texts made entirely of digits, dots and commas are kept, so axis labels are collected
    // and names are left out.
    static const QRegularExpression number(QStringLiteral("^[0-9.,]+$"));
    for (const PaintedText& text : PageTexts(*opened.document, 0))
      if (number.match(text.shown).hasMatch()) numbers.append(text.shown);
    // Counts must be labelled 1 and carry no decimal point in any numeric text. Sums must include
    // a 0.2 tick.
    if (c.counts) {
      EXPECT_TRUE(numbers.contains(QStringLiteral("1"))) << numbers.join(u'|').toStdString();
      for (const QString& shown : numbers) EXPECT_FALSE(shown.contains(u'.')) << numbers.join(u'|').toStdString();
    } else {
      EXPECT_TRUE(numbers.contains(QStringLiteral("0.2")))
          << "halves keep fractional ticks: " << numbers.join(u'|').toStdString();
    }
  }
}

}  // namespace
