#pragma once
// Fonts for report pages. Pages are painted in points under a scaling
// transform, so a font's size is set such that it measures `points` in page
// coordinates whatever the device's resolution (screen, image, PDF, printer).

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace report {

// NanumGothic (fonts-nanum) first: it has Hangul; the others are fallbacks.
QFont ReportFont(double points, bool bold, const QPaintDevice* device);

// One line of text in `box` with the painter's font and pen, aligned as
// `align` says (no wrapping, no clipping). Blanks are left as gaps.
void DrawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text);

}  // namespace report
