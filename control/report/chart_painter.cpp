/*
 * Paints one chart. PaintChart frames the area, draws the optional title, and then passes the
 * remaining plot rectangle to the bar, pie or line painter, or draws a dash when there are no
 * figures. Bars and lines share ChooseValueAxis, which rounds the largest value up to a multiple
 * of a round step from NiceStep. The line chart places each point's value with LineValueLabelBox.
 * Every painter measures text with one Fonts bundle built for the painter's own device, and the
 * painter's state is saved and restored around the whole chart.
 */
#include "control/report/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "control/report/report_fonts.h"
#include "control/report/value_format.h"

namespace report {
namespace {

// Series colours by index: pie slices cycle through them with i % kPaletteSize, while bars and
// lines use only the first colour.
const QColor kPalette[] = {QColor(0x3B, 0x6E, 0xA8), QColor(0xE0, 0x8A, 0x2E), QColor(0x4E, 0x9A, 0x5B),
                           QColor(0xC8, 0x4B, 0x4B), QColor(0x7D, 0x5B, 0xA6), QColor(0x2E, 0xA3, 0xA8),
                           QColor(0xB5, 0x8B, 0x2E), QColor(0xD0, 0x6F, 0xA6), QColor(0x6B, 0x7B, 0x8C),
                           QColor(0x8F, 0xB3, 0x3A)};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);
const QColor kAxis(0x55, 0x5B, 0x66);
const QColor kGrid(0xDD, 0xE1, 0xE6);
// The "other" pie slice and its legend box use this grey, which is kept outside the palette.
const QColor kOther(0xB8, 0xBE, 0xC6);

// A value within 1e-9 of a whole number prints with no decimals, and any other value with one. So
// 3.0000000001 prints as "3", and 2.5 keeps one decimal place.
QString FormatValue(double value) {
  const bool whole = std::fabs(value - std::round(value)) < 1e-9;
  return FormatNumber(value, whole ? 0 : 1, true);
}

// A round step so that about `ticks` steps cover `max`; with `whole`, a
// whole number, since a fraction of a count means nothing.
double NiceStep(double max, int ticks, bool whole) {
  // A non-positive max gets step 1 before log10 can see zero or a negative. Example: max 47 and
  // ticks 5 give raw 9.4 and magnitude 1. The factors 1, 2, 2.5 and 5 all fall below raw, so 10 is
  // chosen.
  if (max <= 0) return 1;
  const double raw = max / ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    const double step = factor * magnitude;
    if (whole && (step < 1 || std::fabs(step - std::round(step)) > 1e-9)) continue;
    // The step is kept above zero so that the tick loops, which add it each pass, always advance.
    if (raw <= step) return std::max(step, 1e-9);
  }
  // Reached when `whole` skips every candidate below 1. Example: max 0.2 gives raw 0.04 and
  // magnitude 0.01, every step is under 1, and so the result is 1.
  return whole ? std::max(1.0, 10 * magnitude) : 10 * magnitude;
}

// Uses the same 1e-9 tolerance as FormatValue, so the axis gets whole steps exactly when every
// value prints without decimals.
bool AllWhole(const QList<double>& values) {
  return std::all_of(values.cbegin(), values.cend(), [](double v) { return std::fabs(v - std::round(v)) < 1e-9; });
}

// Body text, small text at 0.85 times the size for ticks and shares, and bold at 1.15 times for
// the title. The metrics are taken against the painter's device, so measured widths match the
// painted ones.
struct Fonts {
  QFont text, small, bold;
  QFontMetricsF textMetrics, smallMetrics;
  Fonts(double size, const QPaintDevice* device)
      : text(ReportFont(size, false, device)), small(ReportFont(size * 0.85, false, device)),
        bold(ReportFont(size * 1.15, true, device)), textMetrics(text, const_cast<QPaintDevice*>(device)),
        smallMetrics(small, const_cast<QPaintDevice*>(device)) {}
};

// Horizontal bars: a label column on the left, the value text after each bar, and tick labels
// below. Values must not be empty, which PaintChart ensures; labels and values are read at the
// same index.
void PaintBars(QPainter& p, const QRectF& plot, const ChartFigures& figures, const Fonts& fonts) {
  const qsizetype n = figures.labels.size();
  const double maxValue = *std::max_element(figures.values.cbegin(), figures.values.cend());
  const ValueAxis axis = ChooseValueAxis(maxValue, AllWhole(figures.values));
  const double step = axis.step;
  const double axisMax = axis.max;

  double labelWidth = 0;
  for (const QString& label : figures.labels) labelWidth = std::max(labelWidth, fonts.textMetrics.horizontalAdvance(label));
  // The label column is capped at 35% of the plot width. Example: on a 400-point plot, a 200-point
  // label is given 140 points and is elided.
  labelWidth = std::min(labelWidth + 6, plot.width() * 0.35);
  // The value column is sized for the text of the largest value, plus an 8-point gap.
  const double valueWidth = fonts.textMetrics.horizontalAdvance(FormatValue(maxValue)) + 8;
  const double tickHeight = fonts.smallMetrics.height() + 4;
  const QRectF bars(plot.left() + labelWidth, plot.top(), plot.width() - labelWidth - valueWidth,
                    plot.height() - tickHeight);
  // Once the label, value and tick space is taken, a plot left with no width or height draws
  // nothing.
  if (bars.width() <= 0 || bars.height() <= 0) return;

  p.setFont(fonts.small);
  // The extra half step lets the last tick at axisMax survive rounding in the repeated additions;
  // otherwise 0.1 added five times could just miss 0.5.
  for (double tick = 0; tick <= axisMax + step / 2; tick += step) {
    const double x = bars.left() + bars.width() * tick / axisMax;
    p.setPen(QPen(kGrid, 0.5));
    p.drawLine(QPointF(x, bars.top()), QPointF(x, bars.bottom()));
    p.setPen(kAxis);
    DrawTextLine(p, QRectF(x - 40, bars.bottom() + 2, 80, tickHeight), Qt::AlignHCenter | Qt::AlignTop, FormatValue(tick));
  }
  const double band = bars.height() / n;
  // A bar is 68% of its band but never more than 1.6 text lines, so a chart with few bars does not
  // get slab-like bars.
  const double thickness = std::min(band * 0.68, fonts.textMetrics.height() * 1.6);
  for (qsizetype i = 0; i < n; ++i) {
    const double centre = bars.top() + band * (i + 0.5);
    // Because axisMax is at least the largest value, the longest bar ends at or before the right
    // edge of the bar area.
    const double length = bars.width() * figures.values[i] / axisMax;
    const QRectF bar(bars.left(), centre - thickness / 2, length, thickness);
    p.fillRect(bar, kPalette[0]);
    p.setFont(fonts.text);
    p.setPen(Qt::black);
    const QString label = fonts.textMetrics.elidedText(figures.labels[i], Qt::ElideRight, labelWidth - 6);
    DrawTextLine(p, QRectF(plot.left(), centre - band / 2, labelWidth - 6, band), Qt::AlignRight | Qt::AlignVCenter, label);
    DrawTextLine(p, QRectF(bar.right() + 4, centre - band / 2, valueWidth, band), Qt::AlignLeft | Qt::AlignVCenter,
               FormatValue(figures.values[i]));
  }
  p.setPen(QPen(kAxis, 0.8));
  // The baseline axis is drawn after the bars, so it sits over their left ends.
  p.drawLine(bars.topLeft(), bars.bottomLeft());
}

void PaintPie(QPainter& p, const QRectF& plot, const ChartDef& definition, const ChartFigures& figures, const Fonts& fonts) {
  // Copies are made so that the "other" slice can be appended as the last entry, which is what
  // isOther tests.
  QStringList labels = figures.labels;
  QList<double> values = figures.values;
  if (figures.hasOther) {
    labels.append(definition.otherLabel);
    values.append(figures.other);
  }
  double sum = 0;
  // Negative values count as zero, both in the total and in their span. A total of zero draws
  // nothing.
  for (double v : values) sum += std::max(0.0, v);
  if (sum <= 0) return;
  // The pie takes the left 45% of the width and the legend starts at 50%.
  const double diameter = std::min(plot.height(), plot.width() * 0.45);
  const QRectF circle(plot.left() + (plot.width() * 0.45 - diameter) / 2, plot.top() + (plot.height() - diameter) / 2,
                      diameter, diameter);
  const bool withOther = figures.hasOther;
  // Qt measures angles counterclockwise in sixteenths of a degree, so a negative span runs
  // clockwise.
  double start = 90.0;  // clockwise from twelve o'clock
  p.setPen(QPen(Qt::white, 0.8));
  for (qsizetype i = 0; i < values.size(); ++i) {
    const double span = 360.0 * std::max(0.0, values[i]) / sum;
    const bool isOther = withOther && i == values.size() - 1;
    p.setBrush(isOther ? kOther : kPalette[i % kPaletteSize]);
    // Example: a 25% first slice gives drawPie(circle, 1440, -1440), which covers twelve to three
    // o'clock.
    p.drawPie(circle, qRound(start * 16), qRound(-span * 16));
    // The share stands inside its slice only where the whole label fits
    // between the slice's edges and the rim; the legend has it anyway.
    const QString share = QStringLiteral("%1%").arg(100.0 * values[i] / sum, 0, 'f', 1);
    const double width = fonts.smallMetrics.horizontalAdvance(share) + 2;
    const double height = fonts.smallMetrics.height();
    const double radius = diameter / 2;
    // The span is capped at 179 degrees, so the half angle stays under 90 and its sine stays
    // positive for the division below.
    const double half = std::min(span, 179.0) / 2 * M_PI / 180.0;
    // The label's box, as a circle of its half diagonal, must clear both edges.
    const double reach = std::hypot(width, height) / 2;
    // This is the distance from the centre at which a circle of radius `reach` touches neither
    // edge of the wedge. Example: reach 10 and a 60-degree slice (half 30 degrees, sine 0.5) give
    // 20.
    const double needed = reach / std::sin(half);
    // The label stays at least 60% of the way out, so labels in wide slices move towards the rim.
    const double distance = std::max(radius * 0.6, needed);
    // Continuing the example, a radius of 50 places the label at a distance of 30, and 30 + 10 ≤
    // 49 fits. A thinner slice pushes `needed` past the rim, and the label is left out.
    if (span < 360 && distance + reach <= radius - 1) {
      const double middle = (start - span / 2) * M_PI / 180.0;
      // Screen y grows downwards, so the sine is subtracted.
      const QPointF at(circle.center().x() + std::cos(middle) * distance, circle.center().y() - std::sin(middle) * distance);
      p.setFont(fonts.small);
      p.setPen(Qt::white);
      DrawTextLine(p, QRectF(at.x() - width / 2, at.y() - height / 2, width, height), Qt::AlignCenter, share);
      p.setPen(QPen(Qt::white, 0.8));
    } else if (span >= 360) {
      p.setFont(fonts.small);
      p.setPen(Qt::white);
      DrawTextLine(p, QRectF(circle.center().x() - width / 2, circle.center().y() - height / 2, width, height),
                   Qt::AlignCenter, share);
      p.setPen(QPen(Qt::white, 0.8));
    }
    start -= span;
  }
  p.setBrush(Qt::NoBrush);

  // Legend: colour, name, value and share.
  const double left = plot.left() + plot.width() * 0.5;
  // Rows are 1.5 text lines high, or less when that is needed for all rows to fit the plot height.
  // The block of rows is centred vertically.
  const double rowHeight = std::min(fonts.textMetrics.height() * 1.5, plot.height() / values.size());
  const double top = plot.top() + (plot.height() - rowHeight * values.size()) / 2;
  // Rows shorter than a text line switch to the small font. The same test at setFont keeps
  // measuring and painting in the same font.
  const QFontMetricsF& legendMetrics = rowHeight < fonts.textMetrics.height() ? fonts.smallMetrics : fonts.textMetrics;
  QStringList amounts;
  double valueWidth = 0, nameNeeded = 0;
  for (qsizetype i = 0; i < values.size(); ++i) {
    // Each amount is the value with its share to one decimal place, for example "120 (37.5%)".
    amounts.append(QStringLiteral("%1 (%2%)").arg(FormatValue(values[i])).arg(100.0 * values[i] / sum, 0, 'f', 1));
    valueWidth = std::max(valueWidth, legendMetrics.horizontalAdvance(amounts.last()) + 6);
    nameNeeded = std::max(nameNeeded, legendMetrics.horizontalAdvance(labels[i]) + 2);
  }
  // As wide as the longest name needs, up to the plot's edge: a name is cut
  // only when the page has no more room for it.
  const double box = std::min(rowHeight * 0.6, 9.0);
  const double legendRight = std::min(plot.right(), left + box + 6 + nameNeeded + 8 + valueWidth);
  p.setFont(rowHeight < fonts.textMetrics.height() ? fonts.small : fonts.text);
  for (qsizetype i = 0; i < values.size(); ++i) {
    const double y = top + rowHeight * i;
    const bool isOther = withOther && i == values.size() - 1;
    p.fillRect(QRectF(left, y + (rowHeight - box) / 2, box, box), isOther ? kOther : kPalette[i % kPaletteSize]);
    p.setPen(Qt::black);
    // The name gets whatever lies between the colour box and the value column, and it is elided
    // when it is wider than that.
    const double nameWidth = legendRight - left - box - 6 - valueWidth;
    DrawTextLine(p, QRectF(left + box + 5, y, nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               legendMetrics.elidedText(labels[i], Qt::ElideRight, nameWidth), labels[i]);
    DrawTextLine(p, QRectF(legendRight - valueWidth, y, valueWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
               amounts[i]);
  }
}

void PaintLine(QPainter& p, const QRectF& plot, const ChartFigures& figures, const Fonts& fonts) {
  const qsizetype n = figures.values.size();
  // The maximum is clamped at zero, so all-negative figures still get a positive axis. Their
  // points sit on the baseline through the max(0, …) in pointAt.
  const double maxValue = std::max(0.0, *std::max_element(figures.values.cbegin(), figures.values.cend()));
  const ValueAxis axis = ChooseValueAxis(maxValue, AllWhole(figures.values));
  const double step = axis.step;
  const double axisMax = axis.max;
  // The tick column is sized for the text of axisMax, the largest tick label.
  const double tickWidth = fonts.smallMetrics.horizontalAdvance(FormatValue(axisMax)) + 8;
  const double labelHeight = fonts.smallMetrics.height() + 4;
  const QRectF area(plot.left() + tickWidth, plot.top() + fonts.smallMetrics.height(),
                    plot.width() - tickWidth - 10, plot.height() - labelHeight - fonts.smallMetrics.height());
  if (area.width() <= 0 || area.height() <= 0) return;

  p.setFont(fonts.small);
  for (double tick = 0; tick <= axisMax + step / 2; tick += step) {
    const double y = area.bottom() - area.height() * tick / axisMax;
    p.setPen(QPen(kGrid, 0.5));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(kAxis);
    DrawTextLine(p, QRectF(plot.left(), y - 8, tickWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter, FormatValue(tick));
  }
  // Points keep half a month label clear of each end, so the end labels fit.
  const double inset = std::min(area.width() / 4, fonts.smallMetrics.horizontalAdvance(QStringLiteral("0000-00")) / 2 + 4);
  auto pointAt = [&](qsizetype i) {
    // A single point is centred. Otherwise points are spread evenly between the insets. Example: n
    // = 3, width 300 and inset 30 put the points 30, 150 and 270 points from the left edge.
    const double x = n == 1 ? area.center().x() : area.left() + inset + (area.width() - 2 * inset) * i / (n - 1);
    return QPointF(x, area.bottom() - area.height() * std::max(0.0, figures.values[i]) / axisMax);
  };
  // Month labels, thinned so they never overlap.
  const double labelWidth = fonts.smallMetrics.horizontalAdvance(QStringLiteral("0000-00")) + 6;
  // The stride between labelled months. Example: 100 months with 40-point labels over 600 points
  // give ceil(6.67) = 7, so every seventh month is labelled.
  const qsizetype every =
      std::max<qsizetype>(1, static_cast<qsizetype>(std::ceil(labelWidth * n / (area.width() - 2 * inset))));
  p.setPen(kAxis);
  for (qsizetype i = 0; i < n; i += every) {
    const QPointF at = pointAt(i);
    DrawTextLine(p, QRectF(at.x() - labelWidth / 2, area.bottom() + 3, labelWidth, labelHeight), Qt::AlignHCenter | Qt::AlignTop,
               figures.labels[i]);
  }
  p.setPen(QPen(kAxis, 0.8));
  p.drawLine(area.bottomLeft(), area.bottomRight());
  p.drawLine(area.bottomLeft(), area.topLeft());

  QPainterPath line;
  QPainterPath fill;
  // The fill runs from the baseline under the first point, along the line, and down under the last
  // point. It is shaded at alpha 40 beneath the line.
  fill.moveTo(pointAt(0).x(), area.bottom());
  for (qsizetype i = 0; i < n; ++i) {
    if (i == 0) line.moveTo(pointAt(i));
    else line.lineTo(pointAt(i));
    fill.lineTo(pointAt(i));
  }
  fill.lineTo(pointAt(n - 1).x(), area.bottom());
  fill.closeSubpath();
  QColor shade = kPalette[0];
  shade.setAlpha(40);
  p.fillPath(fill, shade);
  p.setPen(QPen(kPalette[0], 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(line);
  // Markers are drawn only up to 60 points and values only up to 24, so dense series show the line
  // alone.
  if (n <= 60) {
    p.setBrush(kPalette[0]);
    p.setPen(QPen(Qt::white, 0.6));
    for (qsizetype i = 0; i < n; ++i) p.drawEllipse(pointAt(i), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
  }
  if (n <= 24) {
    // Each value stands where the line does not run: above a peak or a flat
    // stretch, below a valley, and on a slope on the side the line leaves free.
    p.setPen(Qt::black);
    const double h = fonts.smallMetrics.height();
    for (qsizetype i = 0; i < n; ++i) {
      const QString text = FormatValue(figures.values[i]);
      const QSizeF size(fonts.smallMetrics.horizontalAdvance(text) + 2, h);
      const QRectF box = LineValueLabelBox(i > 0 ? std::optional(pointAt(i - 1)) : std::nullopt, pointAt(i),
                                           i + 1 < n ? std::optional(pointAt(i + 1)) : std::nullopt, size);
      DrawTextLine(p, box, Qt::AlignHCenter | Qt::AlignBottom, text);
    }
  }
}

}  // namespace

ValueAxis ChooseValueAxis(double maxValue, bool wholeNumbers) {
  const double step = NiceStep(maxValue, 5, wholeNumbers);
  // Max is the smallest multiple of the step that reaches the largest value, and never less than
  // one step. For example, 47 gives step 10 and max 50, and 0 gives step 1 and max 1, so tick
  // positions never divide by zero.
  return {step, std::max(step, std::ceil(maxValue / step) * step)};
}

QRectF LineValueLabelBox(const std::optional<QPointF>& before, const QPointF& at, const std::optional<QPointF>& after,
                         const QSizeF& text) {
  // Screen y grows downwards: "higher" is a smaller y.
  const bool higherBefore = before && before->y() < at.y() - 0.01;
  const bool higherAfter = after && after->y() < at.y() - 0.01;
  const bool lowerBefore = before && before->y() > at.y() + 0.01;
  const bool lowerAfter = after && after->y() > at.y() + 0.01;
  QRectF box(at.x() - text.width() / 2, at.y() - text.height() - 4, text.width(), text.height());  // above
  if (higherBefore && higherAfter)
    box.moveTop(at.y() + 4);  // a valley: below
  else if (lowerBefore && higherAfter)
    box.moveRight(at.x() - 3);  // rising: above left
  else if (higherBefore && lowerAfter)
    box.moveLeft(at.x() + 3);  // falling: above right
  else if ((higherBefore && !after) || (higherAfter && !before))
    box.moveTop(at.y() + 4);  // an end below its neighbour
  return box;
}

void PaintChart(QPainter& painter, const QRectF& area, const ChartDef& definition, const ChartFigures& figures,
                double fontSizePt) {
  painter.save();
  const Fonts fonts(fontSizePt, painter.device());
  painter.setPen(QPen(kGrid, 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
  // The plot is inset 8 points horizontally and 6 points vertically inside the frame.
  QRectF plot = area.adjusted(8, 6, -8, -6);
  if (!definition.title.isEmpty()) {
    painter.setFont(fonts.bold);
    painter.setPen(Qt::black);
    const double height = QFontMetricsF(fonts.bold, painter.device()).height() + 6;
    DrawTextLine(painter, QRectF(plot.left(), plot.top(), plot.width(), height), Qt::AlignLeft | Qt::AlignVCenter, definition.title);
    plot.setTop(plot.top() + height + 4);
  }
  if (figures.values.isEmpty()) {
    // No figures: an empty frame with a dash, so the page still reads.
    painter.setFont(fonts.text);
    painter.setPen(kAxis);
    DrawTextLine(painter, plot, Qt::AlignCenter, QStringLiteral("—"));
  } else {
    switch (definition.type) {
      case ChartType::Bar: PaintBars(painter, plot, figures, fonts); break;
      case ChartType::Pie: PaintPie(painter, plot, definition, figures, fonts); break;
      case ChartType::Line: PaintLine(painter, plot, figures, fonts); break;
    }
  }
  painter.restore();
}

}  // namespace report
