// Details of failures in both languages: every text has its translation with
// the same places for names and numbers, and what goes into those places is
// never read as a pattern itself.
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "control/text/detail_text.h"

namespace control {
namespace {

QSet<QString> Placeholders(const QString& pattern) {
  QSet<QString> found;
  static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
  for (const QRegularExpressionMatch& m : placeholder.globalMatch(pattern)) found.insert(m.captured());
  return found;
}

bool HasHangul(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return true;
  return false;
}

class EveryDetail : public ::testing::TestWithParam<int> {};

TEST_P(EveryDetail, HasAKoreanTextWithTheSamePlaces) {
  const auto id = static_cast<DetailId>(GetParam());
  const QString english = DetailPattern(id, TextLanguage::English);
  const QString korean = DetailPattern(id, TextLanguage::Korean);
  ASSERT_FALSE(english.isEmpty());
  EXPECT_EQ(Placeholders(korean), Placeholders(english)) << korean.toStdString();
  // Only the bare "file:line: problem" frames have no words to translate.
  if (id != DetailId::AtFileLine && id != DetailId::AtFile) {
    EXPECT_TRUE(HasHangul(korean)) << korean.toStdString();
    EXPECT_FALSE(HasHangul(english)) << english.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Ids, EveryDetail, ::testing::Range(1, static_cast<int>(DetailId::Count)));

TEST(DetailText, FillsEachPlaceOnceInTheAskedLanguage) {
  const DetailText inner(DetailId::CannotBeOpened, {QStringLiteral("Permission denied")});
  const DetailText detail(DetailId::DataFileProblem, {QStringLiteral("/data/100%2 done.txt"), inner});
  EXPECT_EQ(detail.english(), QStringLiteral("Data file /data/100%2 done.txt: cannot be opened (Permission denied)"));
  EXPECT_EQ(detail.text(TextLanguage::Korean),
            QStringLiteral("데이터 파일 /data/100%2 done.txt: 열 수 없습니다(Permission denied)"));
}

TEST(DetailText, NumbersAndVerbatimTextsAreTheSameInBothLanguages) {
  const DetailText detail(DetailId::AtFileLine, {QStringLiteral("t.ozr"), 12, DetailText(DetailId::NoTitleLine)});
  EXPECT_EQ(detail.english(), QStringLiteral("t.ozr:12: no 'title' line"));
  EXPECT_EQ(detail.text(TextLanguage::Korean), QStringLiteral("t.ozr:12: 'title' 줄이 없습니다"));
  const DetailText large(DetailId::NotEnoughMemoryToRead, {qint64(5368709120)});
  EXPECT_EQ(large.english(), QStringLiteral("not enough memory to read 5368709120 bytes"));
  EXPECT_TRUE(DetailText().isEmpty());
  EXPECT_FALSE(DetailText(DetailId::FileEmpty).isEmpty());
}

TEST(DetailText, AMissingArgumentLeavesItsPlaceVisible) {
  const DetailText detail(DetailId::BadTopValue, {QStringLiteral("x")});
  EXPECT_EQ(detail.english(), QStringLiteral("bad value 'x' for top= (1 to %2)"));
}

}  // namespace
}  // namespace control
