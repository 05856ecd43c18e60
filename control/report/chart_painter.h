#pragma once
// Bar, pie and line charts painted with QPainter into a rectangle of a page
// (points). The same code paints for screen, image, print and PDF.

#include <QPainter>
#include <QRectF>

#include "control/report/report_index.h"
#include "control/report/report_template.h"

namespace report {

void PaintChart(QPainter& painter, const QRectF& area, const ChartDef& definition, const ChartFigures& figures,
                double fontSizePt);

}  // namespace report
