/*
 * Decides which text cells get a leading apostrophe so that a spreadsheet reads them as text, and
 * lets shown numbers in numeric columns through.
 */
#include "control/export/formula_guard.h"

namespace control {

bool IsShownNumber(const QString& cell) {
  const auto isDigit = [&](qsizetype k) { return cell[k] >= u'0' && cell[k] <= u'9'; };
  qsizetype k = 0;
  if (k < cell.size() && (cell[k] == u'+' || cell[k] == u'-')) ++k;
  bool digits = false;
  // Commas are accepted anywhere among the digits, so ",5" passes; at least one digit is required.
  for (; k < cell.size() && (isDigit(k) || cell[k] == u','); ++k) digits = digits || isDigit(k);
  if (k < cell.size() && cell[k] == u'.') {
    for (++k; k < cell.size() && isDigit(k); ++k) digits = true;
  }
  return digits && k == cell.size();
}

QString GuardedCell(const QString& cell, bool numericColumn, CellValues values) {
  if (values == CellValues::Raw || cell.isEmpty()) return cell;
  const QChar first = cell.front();
  if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' && first != u'\r') return cell;
  // "-1,234.50" in a numeric column stays as it is, while "-x" becomes "'-x".
  if (numericColumn && IsShownNumber(cell)) return cell;
  return u'\'' + cell;
}

}  // namespace control
