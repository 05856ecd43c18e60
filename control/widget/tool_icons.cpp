/*
 * Draws the tool bar's icons as vector shapes on a 22-unit square and wraps each drawing in a
 * QIcon whose engine repaints it at whatever size is asked. When Qt asks the engine to paint, it
 * picks inks from the application palette with InksFor, puts them in the file-wide g_inks through
 * ScopedInks for that call, scales the painter so 22 units fill the target rectangle, and calls
 * the drawing function. The Draw functions take their colours only from g_inks, so outside an
 * engine's paint they draw in whatever g_inks then holds, by default blue on white.
 */
#include "control/widget/tool_icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace widget {
namespace {

// The ink for light palettes: against white its contrast ratio is about 9, against black about
// 2.3, so a dark button colour makes InksFor fall back to the palette's own text colour.
const QColor kBlueInk(0x2F, 0x4A, 0x6D);

// The colours the drawings use, set for the time one icon is painted
// (icons are painted on the user-interface thread only).
IconInks g_inks{kBlueInk, Qt::white};

// Puts new inks in g_inks for the object's lifetime and restores the previous pair in the
// destructor, so the inks are put back however paint returns.
class ScopedInks {
 public:
  explicit ScopedInks(const IconInks& inks) : m_old(g_inks) { g_inks = inks; }
  ~ScopedInks() { g_inks = m_old; }

 private:
  IconInks m_old;
};

// Sets up filled shapes: no outline, brush in the current ink. Drawings that stroke lines set
// their own pen after calling it.
void Ink(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(g_inks.ink);
}

// Fills a triangle in the w by h box at (x, y), with its tip at mid-height on the right when
// pointsRight, else on the left; (6, 5, 10, 12, true) gives the points (6,5), (16,11), (6,17).
void Triangle(QPainter& p, double x, double y, double w, double h, bool pointsRight) {
  QPolygonF shape;
  if (pointsRight) {
    shape << QPointF(x, y) << QPointF(x + w, y + h / 2) << QPointF(x, y + h);
  } else {
    shape << QPointF(x + w, y) << QPointF(x, y + h / 2) << QPointF(x + w, y + h);
  }
  p.drawPolygon(shape);
}

// A lens of radius 5.5 centred at (8.5, 8.5) with a thick round-capped handle to the lower right;
// the horizontal bar through the centre makes the minus, and the vertical bar added when plus
// turns it into a plus.
void Magnifier(QPainter& p, bool plus) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(g_inks.ink, 2));
  p.drawEllipse(QRectF(3, 3, 11, 11));
  p.setPen(QPen(g_inks.ink, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(13, 13), QPointF(19, 19));
  p.setPen(QPen(g_inks.ink, 1.8));
  p.drawLine(QPointF(5.5, 8.5), QPointF(11.5, 8.5));
  if (plus) p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11.5));
}

}  // namespace

// A bar at the left edge beside a left-pointing triangle, the bar marking the start;
// DrawLastPageIcon mirrors it.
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

// The inner page is filled with paper so nothing behind it shows; the thinner outer frame is drawn
// second so its line lies on top.
void DrawFitToFrameIcon(QPainter& p) {
  Ink(p);
  p.setBrush(g_inks.paper);
  p.setPen(QPen(g_inks.ink, 1.5));
  p.drawRect(QRectF(6, 3, 10, 16));
  p.setPen(QPen(g_inks.ink, 1));
  p.drawRect(QRectF(2.5, 1.5, 17, 19));
}

// A page with a two-headed arrow across it: the shaft is stroked, then the pen is dropped and the
// brush set to ink so the two heads are filled without an outline.
void DrawFitWidthIcon(QPainter& p) {
  Ink(p);
  p.setBrush(g_inks.paper);
  p.setPen(QPen(g_inks.ink, 1.5));
  p.drawRect(QRectF(3, 4, 16, 14));
  p.setPen(QPen(g_inks.ink, 1.5));
  p.drawLine(QPointF(6, 11), QPointF(16, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(g_inks.ink);
  Triangle(p, 4.5, 8, 4, 6, false);
  Triangle(p, 13.5, 8, 4, 6, true);
}

// A triangle pointing down; DrawFindPreviousIcon is the same shape pointing up.
void DrawFindNextIcon(QPainter& p) {
  Ink(p);
  p.drawPolygon(QPolygonF() << QPointF(5, 7) << QPointF(17, 7) << QPointF(11, 15));
}

void DrawFindPreviousIcon(QPainter& p) {
  Ink(p);
  p.drawPolygon(QPolygonF() << QPointF(5, 15) << QPointF(17, 15) << QPointF(11, 7));
}

// The order of drawing gives the layers: the paper tray at the top, the ink-filled body over its
// lower edge, then a paper sheet over the body's lower part (body 8 to 16, sheet from 13).
void DrawPrintIcon(QPainter& p) {
  Ink(p);
  p.setBrush(g_inks.paper);
  p.setPen(QPen(g_inks.ink, 1.3));
  p.drawRect(QRectF(6, 2.5, 10, 6));
  p.setBrush(g_inks.ink);
  p.drawRoundedRect(QRectF(2.5, 8, 17, 8), 1.5, 1.5);
  p.setBrush(g_inks.paper);
  p.drawRect(QRectF(6, 13, 10, 7));
}

// An open box with an arrow leaving it to the upper right; the arrowhead is filled with no pen,
// after the shaft is stroked.
void DrawExportIcon(QPainter& p) {
  Ink(p);
  p.setBrush(g_inks.paper);
  p.setPen(QPen(g_inks.ink, 1.4));
  p.drawRect(QRectF(3, 7, 12, 12));
  p.setPen(QPen(g_inks.ink, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 13), QPointF(18, 4));
  p.setPen(Qt::NoPen);
  p.setBrush(g_inks.ink);
  p.drawPolygon(QPolygonF() << QPointF(13, 3) << QPointF(19.5, 2.5) << QPointF(19, 9));
}

void DrawOutlineIcon(QPainter& p) {
  // A window with a side panel of lines beside the page.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(g_inks.ink, 1.4));
  p.drawRect(QRectF(2.5, 3.5, 17, 15));
  p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 18.5));
  p.setPen(QPen(g_inks.ink, 1.4, Qt::SolidLine, Qt::FlatCap));
  for (const double y : {7.0, 10.5, 14.0}) p.drawLine(QPointF(4, y), QPointF(7, y));
}

// The corners start at 22.5 degrees and step by 45 on a radius of 8.5 around (11, 11), which gives
// flat edges at the top, bottom and sides rather than points.
void DrawStopIcon(QPainter& p) {
  // An octagon, a stop sign's shape, with a cross in it.
  QPolygonF octagon;
  for (int i = 0; i < 8; ++i) {
    const double angle = (22.5 + 45.0 * i) * M_PI / 180.0;
    octagon << QPointF(11 + 8.5 * std::cos(angle), 11 + 8.5 * std::sin(angle));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(g_inks.ink, 1.6));
  p.drawPolygon(octagon);
  p.setPen(QPen(g_inks.ink, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7.5, 7.5), QPointF(14.5, 14.5));
  p.drawLine(QPointF(14.5, 7.5), QPointF(7.5, 14.5));
}

namespace {

// Paints the drawing afresh for every size and pixel ratio asked for, so the
// icons are sharp at 125 %, 200 % or 300 % alike, and in the ink the
// desktop's palette allows at that moment.
class DrawnIconEngine final : public QIconEngine {
 public:
  // Holds only the drawing function; colours and size are decided at each paint.
  explicit DrawnIconEngine(void (*draw)(QPainter&)) : m_draw(draw) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // The inks are taken from the live application palette at every paint, so a change of palette
    // shows at the next repaint without making the icons again.
    const IconInks inks = InksFor(QGuiApplication::palette());
    const ScopedInks using_(inks);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    // Maps the 22-unit canvas onto rect: a 44x44 rect gives a scale of 2, so the drawing's point
    // (11, 11) lands 22 pixels right of and below rect.topLeft().
    painter->scale(rect.width() / 22.0, rect.height() / 22.0);
    // A disabled icon is the same drawing at 35 % opacity; the other modes and both states draw
    // alike.
    if (mode == QIcon::Disabled) painter->setOpacity(0.35);
    m_draw(*painter);
    // Undoes the translation, scale, opacity and render hint, so the caller's painter leaves as it
    // came.
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // Treats the size as device pixels at a ratio of 1.
    return scaledPixmap(size, mode, state, 1.0);
  }

  // `size` is in device pixels already; QIcon sets the pixel ratio after.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
    // Starts transparent so the parts the drawing leaves unpainted show the button behind.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The state is passed as Off because no drawing depends on it.
    paint(&painter, QRect(QPoint(0, 0), size), mode, QIcon::Off);
    return pixmap;
  }

  // A vector drawing fills any size, so the size asked for is the size given.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  // Qt copies the engine when a QIcon detaches; the copy needs only the same drawing function.
  QIconEngine* clone() const override { return new DrawnIconEngine(m_draw); }
  QString key() const override { return QStringLiteral("reports-drawn"); }

 private:
  void (*m_draw)(QPainter&);
};

}  // namespace

// Measures against the active Button colour with 4.5 as the threshold. On a black button the blue
// scores about 2.3, so both inks come from the palette: ButtonText for lines, the button colour
// itself as paper.
IconInks InksFor(const QPalette& palette) {
  const QColor background = palette.color(QPalette::Active, QPalette::Button);
  // Our blue reads well on the usual light bars; on a dark or high-contrast
  // palette it would vanish, so the palette's own text colour is used there.
  if (ContrastRatio(kBlueInk, background) >= 4.5) return {kBlueInk, Qt::white};
  return {palette.color(QPalette::Active, QPalette::ButtonText), background};
}

// Takes each colour's relative luminance by linearising each sRGB channel and weighting red, green
// and blue by 0.2126, 0.7152 and 0.0722. The lighter colour goes over the darker, each plus 0.05,
// so the order of the arguments does not matter; white against black gives 1.05 / 0.05 = 21.
double ContrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The QIcon takes ownership of the engine and deletes it with the icon.
QIcon MakeToolIcon(void (*draw)(QPainter&)) { return QIcon(new DrawnIconEngine(draw)); }

}  // namespace widget
