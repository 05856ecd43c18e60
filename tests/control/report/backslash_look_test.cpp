// Korean fonts draw U+005C as a won sign. Korean reports keep that look;
// every other report shows a real backslash, on screen, in print and PDF
// alike, since all of them paint through DrawTextLine.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "control/report/report_fonts.h"

using namespace report;

namespace {

// `text` drawn in black in `font` on a white image.
QImage Drawn(const QString& text, const QFont& font, BackslashLook look) {
  QImage image(240, 60, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setFont(font);
  const ScopedBackslashLook scoped(look);
  DrawTextLine(painter, QRectF(4, 4, 232, 52), Qt::AlignLeft | Qt::AlignVCenter, text);
  return image;
}

QFont Family(const QString& family) {
  QFont font(family);
  font.setPixelSize(36);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

TEST(BackslashLook, EnglishReportsShowABackslashKoreanOnesTheFontsWonSign) {
  if (!QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
    GTEST_SKIP() << "needs NanumGothic (fonts-nanum)";
  const QFont korean = Family(QStringLiteral("NanumGothic"));
  const QFont plain = Family(QStringLiteral("DejaVu Sans"));
  const QImage won = Drawn(QStringLiteral("\\"), korean, BackslashLook::FontsOwn);
  const QImage slash = Drawn(QStringLiteral("\\"), korean, BackslashLook::Backslash);
  ASSERT_NE(won, Drawn(QStringLiteral("\\"), plain, BackslashLook::FontsOwn))
      << "the Korean font's own U+005C differs from a backslash";
  EXPECT_EQ(slash, Drawn(QStringLiteral("\\"), plain, BackslashLook::FontsOwn)) << "English: a real backslash";
  EXPECT_EQ(won, Drawn(QStringLiteral("\\"), korean, BackslashLook::FontsOwn)) << "Korean: as the font draws it";
  // Text without a backslash looks the same under both.
  EXPECT_EQ(Drawn(QStringLiteral("PC-01 홍길동"), korean, BackslashLook::Backslash),
            Drawn(QStringLiteral("PC-01 홍길동"), korean, BackslashLook::FontsOwn));
  // A path keeps its letters in the report's font and its width stays whole:
  // the letters after the backslashes still appear.
  const QImage path = Drawn(QStringLiteral("C:\\Win\\a"), korean, BackslashLook::Backslash);
  EXPECT_NE(path, Drawn(QStringLiteral("C:\\Win\\"), korean, BackslashLook::Backslash));
}
