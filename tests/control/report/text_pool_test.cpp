#include <gtest/gtest.h>

#include "control/report/text_pool.h"
#include "qt_printers.h"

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
