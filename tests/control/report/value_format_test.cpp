#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

#include "control/report/value_format.h"

using namespace report;

TEST(ValueFormat, FormatsNumbersWithThousandsAndDecimals) {
  struct Case { double value; int decimals; bool thousands; const char* expected; };
  const Case cases[] = {
      {0, 0, true, "0"},           {999, 0, true, "999"},          {1000, 0, true, "1,000"},
      {1234567.891, 2, true, "1,234,567.89"}, {1234567.891, 2, false, "1234567.89"},
      {-1234.5, 1, true, "-1,234.5"}, {-0.001, 2, true, "0.00"}, {100000, 0, true, "100,000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.decimals, c.thousands), QString::fromUtf8(c.expected)) << c.value;
}

TEST(ValueFormat, FormatsFieldsByColumnKindAndKeepsWhatDoesNotRead) {
  ValueFormat number{ValueKind::Number, 0, true, {}};
  EXPECT_EQ(FormatField(QStringLiteral("16384"), number), QStringLiteral("16,384"));
  EXPECT_EQ(FormatField(QStringLiteral("n/a"), number), QStringLiteral("n/a"));
  EXPECT_EQ(FormatField(QString(), number), QString());

  ValueFormat date{ValueKind::Date, 0, true, QStringLiteral("yyyy.MM.dd HH:mm")};
  EXPECT_EQ(FormatField(QStringLiteral("2026-03-05 07:08:09"), date), QStringLiteral("2026.03.05 07:08"));
  EXPECT_EQ(FormatField(QStringLiteral("2026-03-05"), date), QStringLiteral("2026.03.05 00:00"));
  EXPECT_EQ(FormatField(QStringLiteral("어제"), date), QStringLiteral("어제"));
  EXPECT_EQ(FormatField(QStringLiteral("2026-02-30"), date), QStringLiteral("2026-02-30"));

  EXPECT_EQ(FormatField(QStringLiteral(" as is "), ValueFormat{}), QStringLiteral(" as is "));
  EXPECT_EQ(MonthLabel(202603), QStringLiteral("2026-03"));
}
