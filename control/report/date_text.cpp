#include "control/report/date_text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <string>

namespace report {
namespace {

struct DateParts {
  int year, month, day, hour, minute, second;
};

DateParts PartsOf(qint64 key) {
  return {int(key / 10000000000), int(key / 100000000 % 100), int(key / 1000000 % 100),
          int(key / 10000 % 100), int(key / 100 % 100),       std::min(int(key % 100), 59)};
}

// QDateTime's own answer: the reference for everything below.
bool QtText(const DateParts& p, const QString& pattern, QString* text) {
  const QDateTime when(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
  if (!when.isValid()) return false;
  *text = when.toString(pattern);
  return true;
}

void AppendNumber(QString& out, int value, int width) {
  char16_t digits[12];
  int n = 0;
  do {
    digits[n++] = char16_t(u'0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int pad = n; pad < width; ++pad) digits[n++] = u'0';
  std::reverse(digits, digits + n);
  out.append(QStringView(digits, n));
}

// The pattern written with the parts, for the letters that are digits only
// (yyyy yy M MM d dd H HH m mm s ss); false for anything else QDateTime
// reads in a pattern (names, 12-hour clock, quotes, time zone, ...).
bool DigitsText(const DateParts& p, const QString& pattern, QString* text) {
  QString out;
  out.reserve(pattern.size() + 4);
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    qsizetype run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    const char16_t letter = c.unicode();
    if (letter == u'y' && run == 4) {
      AppendNumber(out, p.year, 4);
    } else if (letter == u'y' && run == 2) {
      AppendNumber(out, p.year % 100, 2);
    } else if (run <= 2 && (letter == u'M' || letter == u'd' || letter == u'H' || letter == u'm' || letter == u's')) {
      const int value = letter == u'M'   ? p.month
                        : letter == u'd' ? p.day
                        : letter == u'H' ? p.hour
                        : letter == u'm' ? p.minute
                                         : p.second;
      AppendNumber(out, value, int(run));
    } else if ((letter >= u'a' && letter <= u'z') || (letter >= u'A' && letter <= u'Z') || letter == u'\'') {
      return false;
    } else {
      out.append(QStringView(pattern).mid(i, run));
    }
    i += run;
  }
  *text = out;
  return true;
}

// Whether every local time of `day` (days since 1970 on the wall clock)
// exists exactly once: the offset from UTC is the same from two days
// before to two days after, which covers the day in any zone.
bool SteadyDay(qint64 day) {
  const qint64 noon = day * 86400 + 43200;
  long offset = 0;
  for (int k = -2; k <= 2; k += 2) {
    const std::time_t at = static_cast<std::time_t>(noon + k * 86400);
    std::tm parts{};
    if (localtime_r(&at, &parts) == nullptr) return false;
    if (k > -2 && parts.tm_gmtoff != offset) return false;
    offset = parts.tm_gmtoff;
  }
  return true;
}

// SteadyDay, remembered per thread for the zone TZ names (a test or the
// user may change it while the process runs): a day in a slot of its own.
bool SteadyDayCached(qint64 day) {
  struct Slot {
    qint64 day = -1;
    bool steady = false;
  };
  constexpr std::size_t kSlots = 1024;
  thread_local std::array<Slot, kSlots> days;
  thread_local std::string zone;
  const char* tz = std::getenv("TZ");
  const char* now = tz != nullptr ? tz : "";
  // A set TZ and an unset one differ, whatever it holds.
  if ((tz != nullptr) != (!zone.empty()) || (tz != nullptr && zone.compare(1, std::string::npos, now) != 0)) {
    days.fill(Slot{});
    zone = tz != nullptr ? std::string(1, '=') + now : std::string();
  }
  Slot& slot = days[static_cast<std::size_t>(day) % kSlots];
  if (slot.day != day) slot = {day, SteadyDay(day)};
  return slot.steady;
}

}  // namespace

bool LocalDateTimeText(qint64 key, const QString& pattern, QString* text) {
  const DateParts p = PartsOf(key);
  // Years in the C library's and QDateTime's common range; QDateTime
  // decides the rest (and every invalid date or time).
  if (p.year < 1971 || p.year > 2037 || !QDate::isValid(p.year, p.month, p.day) ||
      !QTime::isValid(p.hour, p.minute, p.second) || pattern.isEmpty())
    return QtText(p, pattern, text);
  constexpr qint64 kJulian1970 = 2440588;  // QDate(1970, 1, 1).toJulianDay()
  if (!SteadyDayCached(QDate(p.year, p.month, p.day).toJulianDay() - kJulian1970)) return QtText(p, pattern, text);
  return DigitsText(p, pattern, text) || QtText(p, pattern, text);
}

}  // namespace report
