/*
 * Checks the field value parsers against texts they must accept, with the values they must give,
 * and texts they must refuse. ParseInt64 is tested through both its std::string_view and its
 * QString overloads, and ParseDouble through std::string_view. ParseDateTimeKey turns a date and
 * time into a sortable number, from which MonthOfDateTimeKey takes the year and month. Whitespace
 * around a value is accepted, while hex, exponents, separators and trailing text are refused.
 */
#include "control/data/field_values.h"

#include <QString>

#include <gtest/gtest.h>

namespace control {
namespace {

TEST(FieldValuesTest, Integers) {
  // Spaces or a tab around the digits and a leading plus are accepted, and both ends of the 64-bit
  // range parse exactly.
  const std::pair<const char*, qint64> good[] = {
      {"0", 0}, {"42", 42}, {" -7 ", -7}, {"+5", 5}, {"\t8192", 8192},
      {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN}};
  for (const auto& [text, value] : good) {
    qint64 out = -1;
    EXPECT_TRUE(ParseInt64(std::string_view(text), &out)) << text;
    EXPECT_EQ(out, value) << text;
    // The QString overload must accept each text the string_view one does.
    EXPECT_TRUE(ParseInt64(QString::fromLatin1(text), &out)) << text;
  }
  // One past INT64_MAX must fail rather than wrap; full-width digits, hex, thousands separators
  // and fractions are refused by both overloads.
  for (const char* text : {"", " ", "-", "1.5", "1,000", "12a", "9223372036854775808", "0x10", "１２"}) {
    qint64 out = 0;
    EXPECT_FALSE(ParseInt64(std::string_view(text), &out)) << text;
    EXPECT_FALSE(ParseInt64(QString::fromUtf8(text), &out)) << text;
  }
}

TEST(FieldValuesTest, Doubles) {
  // A point with digits on only one side is accepted, as in .5 and +3.
  const std::pair<const char*, double> good[] = {{"2.5", 2.5}, {"-0.25", -0.25}, {" 10 ", 10}, {".5", 0.5}, {"+3.", 3}};
  for (const auto& [text, value] : good) {
    double out = -1;
    EXPECT_TRUE(ParseDouble(std::string_view(text), &out)) << text;
    EXPECT_DOUBLE_EQ(out, value) << text;
  }
  // Exponents, inf and nan are refused, so only plain decimal notation counts as a number.
  for (const char* text : {"", ".", "1e5", "inf", "nan", "1.2.3", "1,5", "--1"}) {
    double out = 0;
    EXPECT_FALSE(ParseDouble(std::string_view(text), &out)) << text;
  }
}

TEST(FieldValuesTest, DateTimeKeysSortLikeDatesAndGiveMonths) {
  // A key packs year, month, day, hour, minute and second as the decimal digits YYYYMMDDhhmmss, so
  // keys compare in date order; missing time parts count as zero, and T may stand in for the
  // space.
  const std::pair<const char*, qint64> good[] = {
      {"2026-03-05 10:11:12", 20260305101112}, {"2026-03-05", 20260305000000},
      {"2026-03-05T10:11", 20260305101100},    {" 1999-12-31 23:59:59 ", 19991231235959},
      {"2024-02-29", 20240229000000},          {"2000-02-29", 20000229000000},
      {"2026-04-30", 20260430000000}};
  for (const auto& [text, value] : good) {
    qint64 out = -1;
    EXPECT_TRUE(ParseDateTimeKey(std::string_view(text), &out)) << text;
    EXPECT_EQ(out, value) << text;
  }
  // The month is the key's first six digits: 20260305101112 / 100000000 = 202603.
  EXPECT_EQ(MonthOfDateTimeKey(20260305101112), 202603);
  // Out-of-range parts, other separators, a one-digit second, trailing text or a zone, and days
  // past a month's end are refused; 2000-02-29 above passes while 1900-02-29 here fails, as the
  // Gregorian century rule gives.
  for (const char* text :
       {"", "2026", "2026-13-01", "2026-00-10", "2026-01-32", "2026/01/02", "2026-01-02 24:00:00", "2026-01-02 10:60",
        "2026-01-02 10:00:61", "2026-01-02 10:00:0", "2026-01-02x", "2026-01-02 10:00:00 KST",
        // Days the calendar does not have: text, as everywhere else.
        "2026-04-31", "2025-02-29", "1900-02-29", "2026-06-31 10:00", "2026-11-31T08:00"}) {
    qint64 out = 0;
    EXPECT_FALSE(ParseDateTimeKey(std::string_view(text), &out)) << text;
  }
}

}  // namespace
}  // namespace control
