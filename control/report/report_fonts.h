#pragma once
// Fonts for report pages. Pages are painted in points under a scaling
// transform, so a font's size is set such that it measures `points` in page
// coordinates whatever the device's resolution (screen, image, PDF, printer).

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace report {

// NanumGothic (fonts-nanum) first: it has Hangul; the others are fallbacks.
// The font is made for `device`'s resolution and kept for reuse on this
// thread, so that measuring and drawing with it find its glyphs at once.
QFont ReportFont(double points, bool bold, const QPaintDevice* device);
// `font` (a ReportFont for `device`) at `factor` times its size.
QFont ScaledReportFont(const QFont& font, double factor, const QPaintDevice* device);

// QFontMetricsF(font, device).horizontalAdvance(text), remembered on this
// thread: values repeat down a column and from page to page, and each
// measuring shapes the text anew.
double TextAdvance(const QString& text, const QFont& font, const QPaintDevice* device);

// How U+005C looks. Korean fonts draw it as a won sign, which Korean
// readers expect (in paths, too); other reports must show a backslash.
enum class BackslashLook { FontsOwn, Backslash };

// Sets the look for the DrawTextLine calls on this thread while it lives:
// a page is painted under one look, whatever draws its text.
class ScopedBackslashLook {
 public:
  explicit ScopedBackslashLook(BackslashLook look);
  ~ScopedBackslashLook();
  ScopedBackslashLook(const ScopedBackslashLook&) = delete;
  ScopedBackslashLook& operator=(const ScopedBackslashLook&) = delete;

 private:
  BackslashLook m_before;
};

// A line of text as DrawTextLine put it on the page: where (painter
// coordinates), what it shows, the whole value it stands for (longer when the
// shown text was cut to fit), and the font.
struct PaintedText {
  QRectF rect;  // the drawn text's extent
  QString shown;
  QString full;
  QFont font;
  double x = 0;  // left of the first character
};

// Collects every DrawTextLine call on this thread while it lives.
class ScopedTextRecorder {
 public:
  explicit ScopedTextRecorder(QList<PaintedText>* out);
  ~ScopedTextRecorder();
  ScopedTextRecorder(const ScopedTextRecorder&) = delete;
  ScopedTextRecorder& operator=(const ScopedTextRecorder&) = delete;

 private:
  QList<PaintedText>* m_before;
};

// One line of text in `box` with the painter's font and pen, aligned as
// `align` says (no wrapping, no clipping). Blanks are left as gaps.
// `full` is the value `text` was cut from, when it was (for recorders).
// `width`, when not negative, is `text`'s advance in the painter's font as
// QFontMetricsF::horizontalAdvance gave it, so it is not measured again.
void DrawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text,
                  const QString& full = QString(), double width = -1);

}  // namespace report
