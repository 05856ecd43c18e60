#pragma once
// Formatting data fields for a column. Numbers and dates are read by the same
// rules as the index pass (control/data/field_values.h), so a sum shown in a
// footer is the sum of the values shown above it. A field that does not read
// as the column's kind is shown as it is: data is never dropped for not
// matching the template.

#include <QString>

#include "control/report/report_template.h"

namespace report {

// "1,234,567.89" (thousands) or "1234567.89"; no "-" on a value that rounds to zero.
QString FormatNumber(double value, int decimals, bool thousands);

// "2024-03" for the month 202403 (YYYYMM).
QString MonthLabel(qint64 yyyymm);

// The text a cell shows for `field` in a column of format `format`.
QString FormatField(const QString& field, const ValueFormat& format);

}  // namespace report
