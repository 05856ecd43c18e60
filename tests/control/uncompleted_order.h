#pragma once
// A report straight from the real reader whose records' order nobody has
// started completing: records "Item-<i>" with the value (i * 7919) % 1000,
// sorted by value, largest first. Only the head of the order is known, so
// tests can see what waits for the rest.

#include <QString>
#include <memory>

#include "control/report/report_document.h"

namespace controltest {

// Writes the data file to `dataPath`; null when the report cannot be opened.
std::shared_ptr<report::ReportDocument> OpenWithOrderUncompleted(const QString& dataPath, int records);

}  // namespace controltest
