// Dialog units convert with the font's base units, rounded as Windows rounds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "frame/dialog_units.h"

namespace {

using namespace ::frame;

// One dialog-unit rectangle, given as x, y, cx and cy together with the font's base units, and the
// pixel rectangle it must map to.
struct MapCase {
  DialogBaseUnits units;
  int x, y, cx, cy;
  QRect expected;
};

class MapDialogRectTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapDialogRectTest, MatchesWindowsArithmetic) {
  const MapCase& c = GetParam();
  // The expected rectangles agree with mapping each corner and taking the size as right minus
  // left. With units 7 x 16, x 42 gives 42*7/4 = 73.5, which rounds to 74, and the right edge 156
  // gives 273. The width is therefore 199, not the 200 that rounding 114*7/4 = 199.5 would give.
  EXPECT_EQ(MapDialogRect(c.units, c.x, c.y, c.cx, c.cy), c.expected);
}

// 6 x 13 are the base units of the usual 8-point dialog font at 96 DPI.
INSTANTIATE_TEST_SUITE_P(Cases, MapDialogRectTest,
                         ::testing::Values(MapCase{{6, 13}, 0, 0, 170, 62, QRect(0, 0, 255, 101)},
                                           MapCase{{6, 13}, 113, 41, 50, 14, QRect(170, 67, 75, 22)},
                                           MapCase{{7, 16}, 42, 14, 114, 8, QRect(74, 28, 199, 16)},
                                           MapCase{{7, 16}, 14, 14, 20, 20, QRect(25, 28, 35, 40)}));

TEST(DialogBaseUnits, AverageWidthRoundsTheLettersWidthLikeWindows) {
  QFont font = QApplication::font();
  font.setPointSize(9);
  const DialogBaseUnits units = BaseUnitsOf(font);
  const int letters =
      QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The 52 letters divided by 26 give twice the average width, and adding 1 before halving rounds
  // it. For example, 338 gives 13, then 14 / 2 = 7.
  EXPECT_EQ(units.averageCharWidth, ((letters / 26) + 1) / 2);
  EXPECT_EQ(units.charHeight, QFontMetrics(font).height());
  EXPECT_GT(units.averageCharWidth, 2);
}

}  // namespace
