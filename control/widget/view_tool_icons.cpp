/*
 * Draws the reload, two-page and full-screen icons on the 22-unit canvas in the fixed ink kInk and
 * white.
 */
#include "control/widget/view_tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace widget {
namespace {

const QColor kInk(0x2F, 0x4A, 0x6D);

}  // namespace

void DrawReloadIcon(QPainter& p) {
  // A circular arrow, open at the top right.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
  // Angles are in sixteenths of a degree: the arc starts at 60 degrees and runs 290 anticlockwise
  // to 350, leaving a 70-degree gap at the upper right, where the filled arrowhead sits.
  p.drawArc(QRectF(4, 4, 14, 14), 60 * 16, 290 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF() << QPointF(13, 2) << QPointF(19.5, 4.5) << QPointF(14, 9.5));
}

void DrawTwoPagesIcon(QPainter& p) {
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1.4));
  p.drawRect(QRectF(2.5, 4.5, 7.5, 13));
  p.drawRect(QRectF(12, 4.5, 7.5, 13));
  p.setPen(QPen(kInk, 1));
  // Three short text lines inside each page, each starting 2 units in from the page's left edge.
  for (const double x : {4.5, 14.0})
    for (const double y : {8.0, 11.0, 14.0}) p.drawLine(QPointF(x, y), QPointF(x + 3.5, y));
}

void DrawFullScreenIcon(QPainter& p) {
  // Four corners pointing outwards.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPolyline(QPolygonF() << QPointF(3, 8) << QPointF(3, 3) << QPointF(8, 3));
  p.drawPolyline(QPolygonF() << QPointF(14, 3) << QPointF(19, 3) << QPointF(19, 8));
  p.drawPolyline(QPolygonF() << QPointF(19, 14) << QPointF(19, 19) << QPointF(14, 19));
  p.drawPolyline(QPolygonF() << QPointF(8, 19) << QPointF(3, 19) << QPointF(3, 14));
  p.setPen(QPen(kInk, 1.2));
  p.drawRect(QRectF(7, 7, 8, 8));
}

}  // namespace widget
