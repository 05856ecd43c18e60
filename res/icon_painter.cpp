// Draws the application icon (a report page with a title band, text lines
// and a small bar chart) at 16 and 32 pixels and writes both PNGs.
//   reports_draw_icon <output directory>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Shapes are laid out on a 32-unit grid scaled by s = size / 32, so at 16 pixels every coordinate
// halves: the page's left edge at 5 becomes 2.5.
QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Antialiasing is turned on only for sizes of 32 and above.
  p.setRenderHint(QPainter::Antialiasing, size >= 32);
  const qreal s = size / 32.0;

  // The page, with a folded top-right corner.
  const qreal left = 5 * s, top = 2 * s, right = 27 * s, bottom = 30 * s, fold = 6 * s;
  QPainterPath page;
  page.moveTo(left, top);
  page.lineTo(right - fold, top);
  page.lineTo(right, top + fold);
  page.lineTo(right, bottom);
  page.lineTo(left, bottom);
  page.closeSubpath();
  p.setPen(QPen(QColor(0x4a, 0x55, 0x66), size >= 32 ? 1.0 : 1.0));
  p.setBrush(QColor(0xfd, 0xfd, 0xfd));
  // The half-pixel shift centres the outline on pixel centres, so a one-pixel line covers one row
  // or column of pixels instead of straddling two.
  p.drawPath(page.translated(0.5, 0.5));
  QPainterPath corner;
  corner.moveTo(right - fold, top);
  corner.lineTo(right - fold, top + fold);
  corner.lineTo(right, top + fold);
  corner.closeSubpath();
  p.setBrush(QColor(0xc9, 0xd3, 0xe0));
  p.drawPath(corner.translated(0.5, 0.5));

  // Title band and text lines.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2b, 0x5c, 0xa8));
  p.drawRect(QRectF(left + 3 * s, top + 4 * s, 13 * s, 3 * s));
  p.setBrush(QColor(0x8c, 0x96, 0xa3));
  for (int line = 0; line < 2; ++line) {
    p.drawRect(QRectF(left + 3 * s, top + (10 + 4 * line) * s, 16 * s, 2 * s));
  }

  // Bar chart.
  const QColor bars[] = {QColor(0x3f, 0x9b, 0x4f), QColor(0xe0, 0x8a, 0x1e), QColor(0xc8, 0x3a, 0x32)};
  const qreal heights[] = {6, 10, 4};
  // Bars stand on a baseline 3 units above the page's bottom: at 32 pixels base = 27, so the
  // tallest bar, at height 10, spans 17 to 27.
  const qreal base = bottom - 3 * s;
  for (int i = 0; i < 3; ++i) {
    p.setBrush(bars[i]);
    p.drawRect(QRectF(left + (3 + 6 * i) * s, base - heights[i] * s, 4 * s, heights[i] * s));
  }
  p.setBrush(QColor(0x4a, 0x55, 0x66));
  // The axis is never thinner than one pixel: 0.8 * s is 0.8 at 32 pixels and 0.4 at 16, so both
  // sizes draw it one pixel thick.
  p.drawRect(QRectF(left + 2 * s, base, 18 * s, std::max<qreal>(1.0, 0.8 * s)));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Without an argument the PNGs go to the current directory; the program exits with 1 at the
  // first file that cannot be saved.
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  for (int size : {16, 32}) {
    const QString file = QStringLiteral("%1/reports-%2.png").arg(dir).arg(size);
    if (!DrawIcon(size).save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
