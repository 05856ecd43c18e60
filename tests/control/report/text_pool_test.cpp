#include <gtest/gtest.h>

#include "control/report/text_pool.h"

#include <QStringList>
#include "tests/support/qt_printers.h"

#include <algorithm>
#include <numeric>
#include <string>

using report::TextPool;

TEST(TextPool, GivesEachDistinctTextOneIdThroughGrowth) {
  TextPool pool;
  EXPECT_EQ(pool.intern(u"영업부"), 0u);
  EXPECT_EQ(pool.intern(u""), 1u) << "the empty text is a value like any other";
  EXPECT_EQ(pool.intern(u"영업부"), 0u);
  // Far past the first table size, so the table is rebuilt several times.
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(pool.intern(QString::number(i)), static_cast<quint32>(i + 2));
  EXPECT_EQ(pool.size(), 5002u);
  for (int i = 0; i < 5000; i += 499) {
    EXPECT_EQ(pool.intern(QString::number(i)), static_cast<quint32>(i + 2));
    EXPECT_EQ(pool.text(static_cast<quint32>(i + 2)).toString(), QString::number(i));
  }
  EXPECT_EQ(pool.text(0).toString(), QStringLiteral("영업부"));
  EXPECT_TRUE(pool.text(1).isEmpty());
  EXPECT_TRUE(pool.text(99999).isEmpty()) << "an unknown id reads as empty";
}

TEST(TextPool, SortOrderIgnoresCaseFirstThenIsExact) {
  using report::CompareTextsForSort;
  EXPECT_LT(CompareTextsForSort(u"apple", u"Banana"), 0);
  EXPECT_LT(CompareTextsForSort(u"Banana", u"banana"), 0) << "equal but for case: exact order";
  EXPECT_EQ(CompareTextsForSort(u"banana", u"banana"), 0);
  EXPECT_LT(CompareTextsForSort(u"dev-pc", u"DEV-PC0001"), 0) << "a prefix comes first";
  EXPECT_LT(CompareTextsForSort(u"Zeta", u"개발팀"), 0);
  EXPECT_LT(CompareTextsForSort(u"개발팀", u"영업부"), 0) << "Hangul in dictionary order";
  EXPECT_LT(CompareTextsForSort(u"ÄRGER", u"ärger"), 0);
  EXPECT_LT(CompareTextsForSort(u"ärger", u"ÖL"), 0) << "non-ASCII letters fold too";
}

// The report's text order is computed one folded character at a time; it
// must be exactly the order of CompareTextsForSort, ties of case included.
TEST(TextPool, IdsInSortOrderAgreeWithTheComparison) {
  TextPool pool;
  QStringList tricky = {QString(), u"a"_qs, u"A"_qs, u"ab"_qs, u"aB"_qs, u"Ab"_qs, u"K"_qs, u"\u212A"_qs /* Kelvin */,
                        u"k"_qs, u"ÄRGER"_qs, u"ärger"_qs, u"ÖL"_qs, u"개발팀"_qs, u"영업부"_qs, u"Zeta"_qs,
                        u"dev-pc"_qs, u"DEV-PC0001"_qs, u"Trojan.Win32.Agent"_qs, u"trojan.win32.agent.a"_qs};
  tricky << QString::fromUtf16(u"a\0", 2) << QString::fromUtf16(u"a\0b", 3);
  for (const QString& text : tricky) pool.intern(text);
  // Many names sharing long prefixes, in every mix of case, as virus names do.
  const QString families[] = {QStringLiteral("Trojan.Win32.Agent."), QStringLiteral("trojan.win32.agent."),
                              QStringLiteral("TROJAN.Win32.Agent."), QStringLiteral("Worm.Win32.Conficker.")};
  quint32 seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    QString suffix = QString::number(seed % 5000, 36);
    if (seed & 0x10000) suffix = suffix.toUpper();
    pool.intern(families[(seed >> 20) % 4] + suffix);
  }
  std::vector<quint32> expected(pool.size());
  std::iota(expected.begin(), expected.end(), 0u);
  std::sort(expected.begin(), expected.end(), [&](quint32 a, quint32 b) {
    return report::CompareTextsForSort(pool.text(a), pool.text(b)) < 0;
  });
  const std::vector<quint32> sorted = report::IdsInSortOrder(pool);
  ASSERT_EQ(sorted.size(), expected.size());
  for (std::size_t i = 0; i < sorted.size(); ++i)
    ASSERT_EQ(pool.text(sorted[i]).toString(), pool.text(expected[i]).toString()) << "position " << i;
}

TEST(TextPool, KeepsLongTextsWhole) {
  TextPool pool;
  const QString longText(70000, QLatin1Char('x'));  // longer than a block
  const quint32 small = pool.intern(u"before");
  const quint32 big = pool.intern(longText);
  const quint32 after = pool.intern(u"after");
  EXPECT_EQ(pool.text(big).toString(), longText);
  EXPECT_EQ(pool.text(small).toString(), QStringLiteral("before"));
  EXPECT_EQ(pool.text(after).toString(), QStringLiteral("after"));
  EXPECT_EQ(pool.intern(longText), big);
}

TEST(TextPool, InternsAgainAfterItsLookupWasDropped) {
  TextPool pool;
  for (int i = 0; i < 3000; ++i) pool.intern(QString::number(i));
  pool.dropLookup();
  EXPECT_EQ(pool.text(2999).toString(), QStringLiteral("2999"));
  EXPECT_EQ(pool.intern(u"1500"), 1500u) << "a known text keeps its id";
  EXPECT_EQ(pool.intern(u"new"), 3000u);
  EXPECT_EQ(pool.intern(u"new"), 3000u);
}
