#pragma once
// Text cells that a spreadsheet would take for a formula. PC, user and
// virus names come from managed endpoints, so from whoever controls one: a
// name such as =HYPERLINK("http://...") or =cmd|' /C calc'!A0 must reach the
// spreadsheet as text. As the usual CSV-injection advice has it, a cell that
// begins with '=', '+', '-', '@', a tab or a carriage return gets a leading
// apostrophe. A number in a numeric column is left alone: it cannot be a
// formula, and "-5" must stay -5.

#include <QString>

namespace control {

// Guarded: cells that could start a formula are neutralised (the default
// for every text export). Raw: every cell exactly as the report shows it.
enum class CellValues { Guarded, Raw };

// True for a number as a numeric column shows it ("-1,234.50", "+3.2"): an
// optional sign, digits with thousands commas, an optional fraction.
bool IsShownNumber(const QString& cell);

// The cell as a text export writes it under `values`.
QString GuardedCell(const QString& cell, bool numericColumn, CellValues values);

}  // namespace control
