// Korean fonts draw U+005C as a won sign. Korean reports keep that look;
// every other report shows a real backslash. Pages are painted through the
// report document, as screen, print and PDF paint them, and the ink where
// the page says it put the character is read: a backslash is one stroke
// falling to the right, a won sign stands upright on both sides.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "control/report/page_texts.h"
#include "report_test_support.h"

using namespace report;
using reporttest::OpenReport;

namespace {

constexpr double kScale = 4.0;  // image pixels per point: a glyph some 40 pixels high

QImage Painted(const ReportDocument& document) {
  const QSizeF size = document.pageSizePoints() * kScale;
  QImage image(size.toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  document.paintPage(0, painter, QRectF(QPointF(0, 0), size));
  return image;
}

struct Ink {
  int pixels = 0;
  double slant = 0;  // correlation of across and down over the dark pixels
  int rightmost = -1;
};

Ink InkIn(const QImage& image, const QRectF& points) {
  const QRect area = QRectF(points.topLeft() * kScale, points.size() * kScale).toAlignedRect() & image.rect();
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      n += 1, sx += x, sy += y, sxx += double(x) * x, syy += double(y) * y, sxy += double(x) * y;
      ink.rightmost = std::max(ink.rightmost, x);
    }
  ink.pixels = int(n);
  const double vx = sxx - sx * sx / n, vy = syy - sy * sy / n;
  if (n > 0 && vx > 0 && vy > 0) ink.slant = (sxy - sx * sy / n) / std::sqrt(vx * vy);
  return ink;
}

const PaintedText* Shown(const QList<PaintedText>& texts, const QString& shown) {
  for (const PaintedText& text : texts)
    if (text.shown == shown) return &text;
  return nullptr;
}

}  // namespace

TEST(BackslashLook, EnglishPagesShowABackslashKoreanPagesTheFontsWonSign) {
  if (!QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
    GTEST_SKIP() << "needs NanumGothic (fonts-nanum), whose U+005C is a won sign";
  testsupport::TempDir dir;
  const QString path = QStringLiteral("C:\\Windows\\System32");
  auto opened = OpenReport(dir, "ozr 1\ntitle T\ncolumn data=Path caption=P width=40\n",
                           {{"Path"}, {"\\"}, {path.toStdString()}});
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  ReportDocument& document = *opened.document;

  for (const bool korean : {false, true}) {
    SCOPED_TRACE(korean ? "Korean report" : "English report");
    document.setKorean(korean);
    const QImage image = Painted(document);
    const QList<PaintedText> texts = PageTexts(document, 0);

    // The character itself is what the page holds (copy, find) in both.
    const PaintedText* alone = Shown(texts, QStringLiteral("\\"));
    ASSERT_NE(alone, nullptr) << "the cell with the lone backslash is on the page";
    const Ink ink = InkIn(image, alone->rect);
    ASSERT_GT(ink.pixels, 20) << "the character is drawn";
    if (korean)
      EXPECT_LT(std::abs(ink.slant), 0.4) << "an upright won sign, slant " << ink.slant;
    else
      EXPECT_GT(ink.slant, 0.8) << "one stroke falling to the right, slant " << ink.slant;

    // In a path the letters after each backslash still stand where the page
    // says the text ends: the drawn width is the measured one.
    const PaintedText* whole = Shown(texts, path);
    ASSERT_NE(whole, nullptr);
    const Ink pathInk = InkIn(image, whole->rect);
    const double end = (whole->x + whole->rect.width()) * kScale;
    EXPECT_NEAR(pathInk.rightmost, end, 2.5 * kScale) << "ink ends where the text's extent does";
  }
}
