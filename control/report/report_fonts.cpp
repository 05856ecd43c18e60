#include "control/report/report_fonts.h"

#include <QFontMetricsF>
#include <QStringList>

namespace report {

QFont ReportFont(double points, bool bold, const QPaintDevice* device) {
  QFont font;
  font.setFamilies({QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic"),
                    QStringLiteral("Noto Sans CJK KR"), QStringLiteral("UnDotum"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  // The transform already scales points to device pixels; undo the device's
  // own point-to-pixel conversion so that the two do not multiply.
  const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
  font.setPointSizeF(points * 72.0 / dpi);
  font.setBold(bold);
  // Glyph widths must not follow the device's pixel grid, or a line's width
  // would depend on the zoom.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace report

namespace report {

void DrawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text) {
  if (text.isEmpty()) return;
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double width = metrics.horizontalAdvance(text);
  double x = box.left();
  if (align & Qt::AlignRight) x = box.right() - width;
  else if (align & Qt::AlignHCenter) x = box.center().x() - width / 2;
  double baseline = box.top() + metrics.ascent();
  if (align & Qt::AlignBottom) baseline = box.bottom() - metrics.descent();
  else if (align & Qt::AlignVCenter) baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
  // Each word is drawn on its own and blanks stay gaps: NanumGothic's blank
  // glyph is shared with control characters, so a PDF would map a drawn
  // blank back to U+0001 and spoil copying and searching the text.
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && text[end] != u' ') ++end;
    if (end > start) {
      const QString word = text.mid(start, end - start);
      painter.drawText(QPointF(x + metrics.horizontalAdvance(text.left(start)), baseline), word);
    }
    start = end + 1;
  }
}

}  // namespace report
