/*
 * Converts dialog-template units to pixels from a font's metrics. BaseUnitsOf measures the font
 * once; the map functions scale horizontal units by a quarter of the average width and vertical
 * units by an eighth of the height.
 */
#include "frame/dialog_units.h"

#include <QFontMetrics>

namespace frame {

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  // The 52 letters measured together, divided by 26, give twice the average width; e.g. 364 pixels
  // gives 14, and (14 + 1) / 2 is 7.
  const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Windows: ((width / 26) + 1) / 2, integer arithmetic.
  const int average = ((width / 26) + 1) / 2;
  return {average > 0 ? average : 1, metrics.height() > 0 ? metrics.height() : 1};
}

namespace {
// Rounds half away from zero: 10 * 7 / 4 = 17.5 gives 18, and -10 * 7 / 4 gives -18. The 64-bit
// product keeps the multiplication from overflowing.
int MulDiv(int value, int multiplier, int divisor) {
  // Rounded like Windows' MulDiv.
  const long long product = static_cast<long long>(value) * multiplier;
  return static_cast<int>((product + (product >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}
}  // namespace

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
  const int left = MulDiv(x, units.averageCharWidth, 4);
  const int top = MulDiv(y, units.charHeight, 8);
  // Both edges are mapped and then subtracted, so rectangles that share an edge in dialog units
  // also share it in pixels.
  const int right = MulDiv(x + cx, units.averageCharWidth, 4);
  const int bottom = MulDiv(y + cy, units.charHeight, 8);
  return QRect(left, top, right - left, bottom - top);
}

QSize MapDialogSize(const DialogBaseUnits& units, int cx, int cy) {
  return {MulDiv(cx, units.averageCharWidth, 4), MulDiv(cy, units.charHeight, 8)};
}

}  // namespace frame
