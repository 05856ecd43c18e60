#pragma once
// A date column's text: what QDateTime, in local time, shows for a date and
// time with a Qt date-time pattern. Asking QDateTime itself costs a reread
// of the time zone for every value (the C library's mktime() looks at
// /etc/localtime each time), which made dates most of a table export's
// time. The same text is written here directly wherever it is certain to
// be the same: digits-only patterns, on days without a change of the
// clock (summer time); QDateTime answers for everything else.

#include <QString>

namespace report {

// `key` as control::ParseDateTimeKey gives it (YYYYMMDDhhmmss). False where
// QDateTime finds no such local date and time.
bool LocalDateTimeText(qint64 key, const QString& pattern, QString* text);

}  // namespace report
