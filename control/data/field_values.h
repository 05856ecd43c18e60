#pragma once
// How a data field reads as a number or a date. The same rules serve the
// index pass (on raw bytes) and random access (on decoded text), so a sum
// gathered while indexing equals the sum of the values shown.
//
// Numbers: ASCII blanks around are ignored; an optional sign, digits, and for
// doubles an optional '.' with digits. No thousands separators, no exponent.
// Dates: "YYYY-MM-DD", optionally followed by ' ' or 'T' and "HH:MM" or
// "HH:MM:SS", of a day the calendar has (02-29 only in leap years). The key
// is the integer YYYYMMDDHHMMSS: it sorts like the date,
// and key / 100000000 is YYYYMM, the month.

#include <QStringView>

#include <string_view>

namespace control {

bool ParseInt64(std::string_view ascii, qint64* out);
bool ParseDouble(std::string_view ascii, double* out);
bool ParseDateTimeKey(std::string_view ascii, qint64* out);

bool ParseInt64(QStringView text, qint64* out);
bool ParseDouble(QStringView text, double* out);
bool ParseDateTimeKey(QStringView text, qint64* out);

// YYYYMM of a date-time key.
inline qint64 MonthOfDateTimeKey(qint64 key) { return key / 100000000; }

}  // namespace control
