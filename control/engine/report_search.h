#pragma once
// Find without a window: the matches of a text in the report that the
// parameter text names, found as the viewer's find finds them (same
// matches, same order, whole words and case alike), each with its page, its
// row and the text around it. What `reportctl find` runs.

#include <QString>
#include <QStringView>
#include <functional>

#include "control/engine/engine_error.h"
#include "control/engine/report_opener.h"

namespace engine {

struct FindOptions {
  bool matchCase = false;
  bool wholeWord = false;
};

struct FoundText {
  int page = 0;           // 1-based
  int row = 0;            // 1-based row of the page's table; 0 outside a record's row
  qint64 position = -1;   // the record in report order; -1 for other texts
  int column = -1;        // its template column
  QString context;        // the text around the match, on one line
};

// Every match of `text` in `document` in report order: visit(match) for
// each of the first `limit` (all when negative); the number of matches.
// Negative when `progress` cancelled.
qint64 FindInReport(const report::ReportDocument& document, const QString& text, FindOptions options, qint64 limit,
                    const std::function<void(const FoundText&)>& visit, const Progress& progress = {});

// Opens the report first; `count` is set on success.
EngineError FindFromParameterText(QStringView parameterText, const QString& text, FindOptions options, qint64 limit,
                                  qint64* count, const std::function<void(const FoundText&)>& visit,
                                  const Progress& progress = {});

}  // namespace engine
