/*
 * Parses field text as a 64-bit integer, a double or a date-time key, with the same rules for raw
 * ASCII bytes and for decoded UTF-16 text. The string_view overloads do the parsing. The
 * QStringView overloads first copy the text into a 64-byte stack buffer through ToAscii, which
 * refuses longer or non-ASCII text, and then call them. Every parser trims blanks, returns false
 * on any rejection, and writes *out only on success.
 */
#include "control/data/field_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace control {

namespace {

// Only space and tab are trimmed, so a newline or other whitespace inside or around the field
// makes every parser fail.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days in a month of the Gregorian calendar: 2025-02-29 or 04-31 is no date.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  // The caller must pass a month from 1 to 12. ParseDateTimeKey tests that range before it calls
  // here. For example, 2000 is a leap year because it divides by 400, and 1900 is not.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Digits at s[pos, pos + count) as a number, or -1.
int Digits(std::string_view s, std::size_t pos, std::size_t count) {
  // A field too short to hold these digits gives -1, which every range check in ParseDateTimeKey
  // rejects.
  if (pos + count > s.size()) return -1;
  int value = 0;
  for (std::size_t k = pos; k < pos + count; ++k) {
    if (!IsDigit(s[k])) return -1;
    value = value * 10 + (s[k] - '0');
  }
  return value;
}

// Numbers and dates are short; a longer field is text.
constexpr int kMaxParsedLength = 64;

bool ToAscii(QStringView text, char* buffer, std::string_view* out) {
  // Text over 64 units is refused before any byte is written, so the callers' 64-byte buffers are
  // never overrun.
  if (text.size() > kMaxParsedLength) return false;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t u = text[k].unicode();
    // Any unit outside ASCII refuses the whole field, so a full-width digit does not parse as a
    // number.
    if (u >= 0x80) return false;
    buffer[k] = static_cast<char>(u);
  }
  *out = std::string_view(buffer, static_cast<std::size_t>(text.size()));
  return true;
}

}  // namespace

bool ParseInt64(std::string_view ascii, qint64* out) {
  std::string_view s = TrimBlanks(ascii);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  qint64 value = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    const int digit = c - '0';
    // Accumulate negatively so that the most negative value fits.
    if (value < (std::numeric_limits<qint64>::min() + digit) / 10) return false;
    value = value * 10 - digit;
  }
  if (!negative) {
    // "9223372036854775808" accumulates to the minimum, which has no positive counterpart, so only
    // its '-' form is accepted.
    if (value == std::numeric_limits<qint64>::min()) return false;
    value = -value;
  }
  *out = value;
  return true;
}

bool ParseDouble(std::string_view ascii, double* out) {
  std::string_view s = TrimBlanks(ascii);
  std::string_view body = s;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
  // Digits, at most one '.', at least one digit: no exponent, no inf or nan.
  bool sawDigit = false, sawPoint = false;
  for (char c : body) {
    if (IsDigit(c)) {
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      return false;
    }
  }
  // An empty field, a lone sign and a lone "." all stop here.
  if (!sawDigit) return false;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);  // from_chars takes no '+'
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end test requires from_chars to consume the whole field, sign included.
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

bool ParseDateTimeKey(std::string_view ascii, qint64* out) {
  const std::string_view s = TrimBlanks(ascii);
  // The tests are evaluated left to right, so s[4] and s[7] are read only after a day was parsed,
  // which needs at least 10 characters.
  const int year = Digits(s, 0, 4);
  const int month = Digits(s, 5, 2);
  const int day = Digits(s, 8, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || s[4] != '-' || s[7] != '-') {
    return false;
  }
  int hour = 0, minute = 0, second = 0;
  if (s.size() > 10) {
    if (s[10] != ' ' && s[10] != 'T') return false;
    hour = Digits(s, 11, 2);
    minute = Digits(s, 14, 2);
    // The minute parse gives -1 unless there are at least 16 characters, so s[13] is read only
    // within bounds.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || s.size() < 16 || s[13] != ':') {
      return false;
    }
    if (s.size() == 16) {
      second = 0;
    } else {
      second = Digits(s, 17, 2);
      // Exactly 19 characters are allowed, so a fraction of a second or a zone suffix fails.
      if (s.size() != 19 || s[16] != ':' || second < 0 || second > 59) return false;
    }
  }
  *out = ((((qint64(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
  return true;
}

bool ParseInt64(QStringView text, qint64* out) {
  char buffer[kMaxParsedLength];
  std::string_view ascii;
  return ToAscii(text, buffer, &ascii) && ParseInt64(ascii, out);
}

bool ParseDouble(QStringView text, double* out) {
  char buffer[kMaxParsedLength];
  std::string_view ascii;
  return ToAscii(text, buffer, &ascii) && ParseDouble(ascii, out);
}

bool ParseDateTimeKey(QStringView text, qint64* out) {
  char buffer[kMaxParsedLength];
  std::string_view ascii;
  return ToAscii(text, buffer, &ascii) && ParseDateTimeKey(ascii, out);
}

}  // namespace control
