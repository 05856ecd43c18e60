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

namespace {

thread_local BackslashLook t_backslashLook = BackslashLook::FontsOwn;
thread_local QList<PaintedText>* t_recorder = nullptr;

// The painter's font with a family first whose U+005C is a backslash.
QFont BackslashFont(const QFont& like) {
  QFont font = like;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  return font;
}

// Draws `text` in runs: words in the painter's font, each backslash in a
// font that draws one, blanks as gaps. Returns the width (draw=false only measures).
double DrawRuns(QPainter& painter, QPointF at, const QString& text, bool draw) {
  const QFont font = painter.font();
  const QFont slashFont = BackslashFont(font);
  const QFontMetricsF metrics(font, painter.device());
  const QFontMetricsF slashMetrics(slashFont, painter.device());
  double x = at.x();
  qsizetype start = 0;
  while (start < text.size()) {
    if (text[start] == u' ') {
      x += metrics.horizontalAdvance(u' ');
      ++start;
    } else if (text[start] == u'\\') {
      if (draw) {
        painter.setFont(slashFont);
        painter.drawText(QPointF(x, at.y()), QStringLiteral("\\"));
        painter.setFont(font);
      }
      x += slashMetrics.horizontalAdvance(u'\\');
      ++start;
    } else {
      qsizetype end = start;
      while (end < text.size() && text[end] != u' ' && text[end] != u'\\') ++end;
      const QString word = text.mid(start, end - start);
      if (draw) painter.drawText(QPointF(x, at.y()), word);
      x += metrics.horizontalAdvance(word);
      start = end;
    }
  }
  return x - at.x();
}

}  // namespace

ScopedTextRecorder::ScopedTextRecorder(QList<PaintedText>* out) : m_before(t_recorder) { t_recorder = out; }
ScopedTextRecorder::~ScopedTextRecorder() { t_recorder = m_before; }

ScopedBackslashLook::ScopedBackslashLook(BackslashLook look) : m_before(t_backslashLook) { t_backslashLook = look; }
ScopedBackslashLook::~ScopedBackslashLook() { t_backslashLook = m_before; }

void DrawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text, const QString& full) {
  if (text.isEmpty()) return;
  const QFontMetricsF metrics(painter.font(), painter.device());
  const bool runs = t_backslashLook == BackslashLook::Backslash && text.contains(u'\\');
  const double width = runs ? DrawRuns(painter, {}, text, false) : metrics.horizontalAdvance(text);
  double x = box.left();
  if (align & Qt::AlignRight) x = box.right() - width;
  else if (align & Qt::AlignHCenter) x = box.center().x() - width / 2;
  double baseline = box.top() + metrics.ascent();
  if (align & Qt::AlignBottom) baseline = box.bottom() - metrics.descent();
  else if (align & Qt::AlignVCenter) baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
  if (t_recorder != nullptr) {
    t_recorder->append({QRectF(x, baseline - metrics.ascent(), width, metrics.height()), text,
                        full.isEmpty() ? text : full, painter.font(), x});
  }
  if (runs) {
    DrawRuns(painter, QPointF(x, baseline), text, true);
    return;
  }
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
