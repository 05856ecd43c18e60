// A date column's text must be what QDateTime in local time shows, in every
// zone: the direct formatting may only differ in speed.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/qt_printers.h"

#include "control/report/date_text.h"

namespace {

// The zone as TZ names it while it lives; the one before afterwards.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) m_before = before, m_had = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedZone() {
    if (m_had)
      ::setenv("TZ", m_before.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string m_before;
  bool m_had = false;
};

qint64 Key(int year, int month, int day, int hour, int minute, int second) {
  return ((((qint64(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

// QDateTime's answer, as the pages showed dates before.
bool Expected(qint64 key, const QString& pattern, QString* text) {
  const QDateTime when(QDate(int(key / 10000000000), int(key / 100000000 % 100), int(key / 1000000 % 100)),
                       QTime(int(key / 10000 % 100), int(key / 100 % 100), std::min(int(key % 100), 59)));
  if (!when.isValid()) return false;
  *text = when.toString(pattern);
  return true;
}

TEST(DateText, IsWhatQDateTimeShowsForEveryPatternZoneAndDate) {
  const char* patterns[] = {"yyyy-MM-dd HH:mm", "yyyy-MM-dd",   "yy.M.d H:m:s", "dd/MM/yyyy HH:mm:ss",
                            "yyyy년 M월 d일",   "ddd MMM yyyy", "h:mm AP",      "yyyy-MM-dd'T'HH:mm",
                            "yyyyy yyy y",      "HH:mm t",      "zzz",          ""};
  const qint64 keys[] = {
      Key(2026, 3, 5, 7, 8, 9),    Key(2024, 2, 29, 23, 59, 59), Key(1999, 12, 31, 0, 0, 0),
      Key(2026, 3, 29, 2, 30, 0),   // Europe: the hour the clock skips
      Key(2026, 10, 25, 2, 30, 0),  // Europe: the hour the clock shows twice
      Key(2026, 3, 8, 2, 30, 0),    // America: the hour the clock skips
      Key(1988, 5, 8, 2, 30, 0),    // Korea's last summer time began
      Key(2040, 7, 1, 12, 0, 0),   Key(1901, 1, 1, 0, 0, 0),     Key(9, 1, 2, 3, 4, 5),
      Key(2026, 6, 1, 3, 58, 60),  Key(2026, 6, 1, 24, 0, 0),    Key(0, 1, 1, 0, 0, 0),
  };
  for (const char* zone : {"UTC", "Asia/Seoul", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
    const ScopedZone scoped(zone);
    for (const char* pattern : patterns) {
      for (const qint64 key : keys) {
        QString expected, text;
        const bool valid = Expected(key, QString::fromUtf8(pattern), &expected);
        ASSERT_EQ(report::LocalDateTimeText(key, QString::fromUtf8(pattern), &text), valid)
            << zone << " " << pattern << " " << key;
        if (valid) {
          EXPECT_EQ(text, expected) << zone << " " << pattern << " " << key;
        }
      }
    }
  }
}

}  // namespace
