// A line chart's values stand beside the line, never on it: whatever the shape
// around a point (peak, valley, slope, flat, the ends), the value's box
// crosses neither segment that meets at the point and stays close to it.
#include <QLineF>
#include <gtest/gtest.h>
#include <optional>

#include "control/report/chart_painter.h"

namespace {

struct ShapeCase {
  const char* name;
  std::optional<QPointF> before;
  QPointF at;
  std::optional<QPointF> after;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

bool Crosses(const QRectF& box, const QPointF& from, const QPointF& to) {
  for (int i = 0; i <= 400; ++i)
    if (box.contains(QLineF(from, to).pointAt(i / 400.0))) return true;
  return false;
}

class LineValueLabel : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LineValueLabel, StandsBesideTheLine) {
  const ShapeCase& c = GetParam();
  const QSizeF text(34, 12);
  const QRectF box = report::LineValueLabelBox(c.before, c.at, c.after, text);
  EXPECT_EQ(box.size(), text);
  EXPECT_FALSE(box.contains(c.at));
  if (c.before) {
    EXPECT_FALSE(Crosses(box, *c.before, c.at)) << "crosses the segment before";
  }
  if (c.after) {
    EXPECT_FALSE(Crosses(box, c.at, *c.after)) << "crosses the segment after";
  }
  // Close enough to read as this point's value.
  const QPointF nearest(std::clamp(c.at.x(), box.left(), box.right()), std::clamp(c.at.y(), box.top(), box.bottom()));
  EXPECT_LE(QLineF(nearest, c.at).length(), 8.0);
}

// Screen coordinates: y grows downwards, so a peak has the smallest y.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LineValueLabel,
    ::testing::Values(ShapeCase{"Peak", QPointF(60, 120), QPointF(100, 60), QPointF(140, 120)},
                      ShapeCase{"Valley", QPointF(60, 60), QPointF(100, 120), QPointF(140, 60)},
                      ShapeCase{"RisingShallow", QPointF(60, 105), QPointF(100, 100), QPointF(140, 95)},
                      ShapeCase{"RisingSteep", QPointF(60, 160), QPointF(100, 100), QPointF(140, 40)},
                      ShapeCase{"FallingShallow", QPointF(60, 95), QPointF(100, 100), QPointF(140, 105)},
                      ShapeCase{"FallingSteep", QPointF(60, 40), QPointF(100, 100), QPointF(140, 160)},
                      ShapeCase{"Flat", QPointF(60, 100), QPointF(100, 100), QPointF(140, 100)},
                      ShapeCase{"FlatThenDrop", QPointF(60, 100), QPointF(100, 100), QPointF(140, 160)},
                      ShapeCase{"RiseThenFlat", QPointF(60, 160), QPointF(100, 100), QPointF(140, 100)},
                      ShapeCase{"FirstBelowNext", std::nullopt, QPointF(40, 120), QPointF(80, 60)},
                      ShapeCase{"FirstAboveNext", std::nullopt, QPointF(40, 60), QPointF(80, 120)},
                      ShapeCase{"LastBelowPrevious", QPointF(160, 60), QPointF(200, 120), std::nullopt},
                      ShapeCase{"LastAbovePrevious", QPointF(160, 120), QPointF(200, 60), std::nullopt},
                      ShapeCase{"Alone", std::nullopt, QPointF(100, 100), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
