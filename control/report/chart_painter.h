#pragma once
// Bar, pie and line charts painted with QPainter into a rectangle of a page
// (points). The same code paints for screen, image, print and PDF.

#include <QPainter>
#include <QRectF>
#include <optional>

#include "control/report/report_index.h"
#include "control/report/report_template.h"

namespace report {

void PaintChart(QPainter& painter, const QRectF& area, const ChartDef& definition, const ChartFigures& figures,
                double fontSizePt);

// The value axis of a bar or line chart: a tick every `step` from 0 to
// `max`, which is at least `maxValue`. Figures that are all whole numbers
// (counts always are) get whole-number steps.
struct ValueAxis {
  double step = 1;
  double max = 1;
};
ValueAxis ChooseValueAxis(double maxValue, bool wholeNumbers);

// Where a line chart puts the value of the point `at` (with its neighbours,
// where it has them) so that the text does not sit on the line.
QRectF LineValueLabelBox(const std::optional<QPointF>& before, const QPointF& at, const std::optional<QPointF>& after,
                         const QSizeF& text);

}  // namespace report
