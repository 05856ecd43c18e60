#include "control/widget/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace widget {
namespace {

const QColor kInk(0x2F, 0x4A, 0x6D);

void Ink(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
}

void Triangle(QPainter& p, double x, double y, double w, double h, bool pointsRight) {
  QPolygonF shape;
  if (pointsRight) {
    shape << QPointF(x, y) << QPointF(x + w, y + h / 2) << QPointF(x, y + h);
  } else {
    shape << QPointF(x + w, y) << QPointF(x, y + h / 2) << QPointF(x + w, y + h);
  }
  p.drawPolygon(shape);
}

void Magnifier(QPainter& p, bool plus) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 2));
  p.drawEllipse(QRectF(3, 3, 11, 11));
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(13, 13), QPointF(19, 19));
  p.setPen(QPen(kInk, 1.8));
  p.drawLine(QPointF(5.5, 8.5), QPointF(11.5, 8.5));
  if (plus) p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11.5));
}

}  // namespace

void DrawFirstPageIcon(QPainter& p) {
  Ink(p);
  p.drawRect(QRectF(4, 5, 2, 12));
  Triangle(p, 7, 5, 10, 12, false);
}

void DrawPreviousPageIcon(QPainter& p) {
  Ink(p);
  Triangle(p, 6, 5, 10, 12, false);
}

void DrawNextPageIcon(QPainter& p) {
  Ink(p);
  Triangle(p, 6, 5, 10, 12, true);
}

void DrawLastPageIcon(QPainter& p) {
  Ink(p);
  Triangle(p, 5, 5, 10, 12, true);
  p.drawRect(QRectF(16, 5, 2, 12));
}

void DrawZoomInIcon(QPainter& p) {
  Ink(p);
  Magnifier(p, true);
}

void DrawZoomOutIcon(QPainter& p) {
  Ink(p);
  Magnifier(p, false);
}

void DrawFitToFrameIcon(QPainter& p) {
  Ink(p);
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1.5));
  p.drawRect(QRectF(6, 3, 10, 16));
  p.setPen(QPen(kInk, 1));
  p.drawRect(QRectF(2.5, 1.5, 17, 19));
}

void DrawFitWidthIcon(QPainter& p) {
  Ink(p);
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1.5));
  p.drawRect(QRectF(3, 4, 16, 14));
  p.setPen(QPen(kInk, 1.5));
  p.drawLine(QPointF(6, 11), QPointF(16, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  Triangle(p, 4.5, 8, 4, 6, false);
  Triangle(p, 13.5, 8, 4, 6, true);
}

void DrawFindNextIcon(QPainter& p) {
  Ink(p);
  p.drawPolygon(QPolygonF() << QPointF(5, 7) << QPointF(17, 7) << QPointF(11, 15));
}

void DrawFindPreviousIcon(QPainter& p) {
  Ink(p);
  p.drawPolygon(QPolygonF() << QPointF(5, 15) << QPointF(17, 15) << QPointF(11, 7));
}

void DrawPrintIcon(QPainter& p) {
  Ink(p);
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1.3));
  p.drawRect(QRectF(6, 2.5, 10, 6));
  p.setBrush(kInk);
  p.drawRoundedRect(QRectF(2.5, 8, 17, 8), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 13, 10, 7));
}

void DrawExportIcon(QPainter& p) {
  Ink(p);
  p.setBrush(Qt::white);
  p.setPen(QPen(kInk, 1.4));
  p.drawRect(QRectF(3, 7, 12, 12));
  p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 13), QPointF(18, 4));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF() << QPointF(13, 3) << QPointF(19.5, 2.5) << QPointF(19, 9));
}

QIcon MakeToolIcon(void (*draw)(QPainter&)) {
  QIcon icon;
  for (const int scale : {1, 2}) {
  QPixmap pixmap(22 * scale, 22 * scale);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace widget
