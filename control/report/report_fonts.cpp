#include "control/report/report_fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace report {

namespace {

struct FontKey {
  double pointSize;  // as the font is set: already undone for the device's resolution
  bool bold;
  int dpi;  // 0: the font is not made for a device
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

size_t qHash(const FontKey& key, size_t seed = 0) { return qHashMulti(seed, key.pointSize, key.bold, key.dpi); }

// Zooming and columns set smaller bring new sizes; a thread keeps no more than this.
constexpr qsizetype kKeptFonts = 256;

QFont MakeFont(double pointSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic"),
                    QStringLiteral("Noto Sans CJK KR"), QStringLiteral("UnDotum"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  // Glyph widths must not follow the device's pixel grid, or a line's width
  // would depend on the zoom.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// A QFont finds its font engine when first measured or drawn and keeps it;
// one made anew for every page and column looked the engine up every time.
// Made for the device's resolution, the metrics and the painter share it.
// Kept per thread, as Qt keeps font engines per thread.
QFont SharedFont(double pointSize, bool bold, const QPaintDevice* device) {
  thread_local QHash<FontKey, QFont> fonts;
  const FontKey key{pointSize, bold, device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 0};
  if (const auto found = fonts.constFind(key); found != fonts.cend()) return *found;
  if (fonts.size() >= kKeptFonts) fonts.clear();
  QFont font = MakeFont(pointSize, bold);
  if (key.dpi > 0) font = QFont(font, device);
  fonts.insert(key, font);
  return font;
}

struct Widths {
  QFont font;
  int dpi;
  QHash<QString, double> of;
};

// Widths are kept for this many fonts, and texts per font, on a thread.
constexpr std::size_t kMeasuredFonts = 16;
constexpr qsizetype kMeasuredTexts = 8192;

}  // namespace

double TextAdvance(const QString& text, const QFont& font, const QPaintDevice* device) {
  thread_local std::vector<Widths> measured;
  const int dpi = device ? device->logicalDpiY() : 0;
  auto kept = std::find_if(measured.begin(), measured.end(),
                           [&](const Widths& widths) { return widths.dpi == dpi && widths.font == font; });
  if (kept == measured.end()) {
    if (measured.size() >= kMeasuredFonts) measured.clear();
    measured.push_back({font, dpi, {}});
    kept = measured.end() - 1;
  }
  if (const auto found = kept->of.constFind(text); found != kept->of.cend()) return *found;
  if (kept->of.size() >= kMeasuredTexts) kept->of.clear();
  const double width = QFontMetricsF(font, device).horizontalAdvance(text);
  kept->of.insert(text, width);
  return width;
}

QFont ReportFont(double points, bool bold, const QPaintDevice* device) {
  // The transform already scales points to device pixels; undo the device's
  // own point-to-pixel conversion so that the two do not multiply.
  const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
  return SharedFont(points * 72.0 / dpi, bold, device);
}

QFont ScaledReportFont(const QFont& font, double factor, const QPaintDevice* device) {
  return SharedFont(font.pointSizeF() * factor, font.bold(), device);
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

void DrawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text, const QString& full,
                  double width) {
  if (text.isEmpty()) return;
  const QFontMetricsF metrics(painter.font(), painter.device());
  const bool runs = t_backslashLook == BackslashLook::Backslash && text.contains(u'\\');
  if (runs)
    width = DrawRuns(painter, {}, text, false);
  else if (width < 0)
    width = TextAdvance(text, painter.font(), painter.device());
  double x = box.left();
  if (align & Qt::AlignRight)
    x = box.right() - width;
  else if (align & Qt::AlignHCenter)
    x = box.center().x() - width / 2;
  double baseline = box.top() + metrics.ascent();
  if (align & Qt::AlignBottom)
    baseline = box.bottom() - metrics.descent();
  else if (align & Qt::AlignVCenter)
    baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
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
  qsizetype start = text.indexOf(u' ');
  if (start < 0) {
    painter.drawText(QPointF(x, baseline), text);  // one word: shaped once
    return;
  }
  if (start > 0) painter.drawText(QPointF(x, baseline), text.left(start));
  while (start < text.size()) {
    while (start < text.size() && text[start] == u' ') ++start;
    qsizetype end = start;
    while (end < text.size() && text[end] != u' ') ++end;
    if (end > start)
      painter.drawText(QPointF(x + TextAdvance(text.left(start), painter.font(), painter.device()), baseline),
                       text.mid(start, end - start));
    start = end;
  }
}

}  // namespace report
