/*
 * Turns raw data fields into cell text. FormatField chooses by the column's kind, reads numbers
 * and dates with the control parsers, and formats them with FormatNumber or LocalDateTimeText; a
 * failed read or format returns the field unchanged.
 */
#include "control/report/value_format.h"

#include <algorithm>
#include <cmath>

#include "control/data/field_values.h"
#include "control/report/date_text.h"

namespace report {

QString FormatNumber(double value, int decimals, bool thousands) {
  QString digits = QString::number(std::fabs(value), 'f', decimals);
  // The sign comes from the rounded digits, so -0.004 with two decimals gives "0.00" rather than
  // "-0.00".
  const bool negative =
      value < 0 && std::any_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
  if (thousands) {
    qsizetype intEnd = digits.indexOf(u'.');
    if (intEnd < 0) intEnd = digits.size();
    // Commas go in from the right of the integer part: in "1234567.89" intEnd is 7, so inserts at
    // 4 and then 1 give "1,234,567.89".
    for (qsizetype i = intEnd - 3; i > 0; i -= 3) digits.insert(i, u',');
  }
  return negative ? QStringLiteral("-") + digits : digits;
}

QString MonthLabel(qint64 yyyymm) {
  return QStringLiteral("%1-%2").arg(yyyymm / 100, 4, 10, QLatin1Char('0')).arg(yyyymm % 100, 2, 10, QLatin1Char('0'));
}

QString FormatField(const QString& field, const ValueFormat& format) {
  switch (format.kind) {
    case ValueKind::Text: return field;
    case ValueKind::Number: {
      double value = 0;
      return control::ParseDouble(QStringView(field), &value) ? FormatNumber(value, format.decimals, format.thousands)
                                                              : field;
    }
    case ValueKind::Date: {
      qint64 key = 0;
      QString text;
      return control::ParseDateTimeKey(QStringView(field), &key) && LocalDateTimeText(key, format.datePattern, &text)
                 ? text
                 : field;
    }
  }
  return field;
}

}  // namespace report
