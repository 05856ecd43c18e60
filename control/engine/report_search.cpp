/*
 * Runs a find over an opened report, or opens one from parameter text first, and turns each page
 * hit into a FoundText with a 1-based page and row and a one-line context. FindInReport waits for
 * the record order, then lets SearchPages walk the pages, counting every hit but visiting only up
 * to the limit. FindFromParameterText chains SourceFromRequest, OpenReport and FindInReport, and
 * one progress callback serves both opening and searching.
 */
#include "control/engine/report_search.h"

#include "control/engine/report_source.h"
#include "control/report/page_locator.h"
#include "control/report/report_find.h"

namespace engine {

qint64 FindInReport(const report::ReportDocument& document, const QString& text, FindOptions options, qint64 limit,
                    const std::function<void(const FoundText&)>& visit, const Progress& progress) {
  // An empty text matches nothing and returns 0 without waiting for the order.
  if (text.isEmpty()) return 0;
  // Pages hold records in report order only once the order is complete.
  document.waitForOrder();
  const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const report::ReportFind find(document, text, cs, options.wholeWord);
  qint64 count = 0;
  const bool finished = report::SearchPages(
      document, find,
      [&](int page, const QList<report::PageHit>& hits) {
        for (const report::PageHit& hit : hits) {
          // Hits past the limit are still counted, so the result is the full number of matches:
          // with limit 2 and five hits, visit runs twice and 5 is returned.
          if (limit < 0 || count < limit) {
            FoundText found;
            found.page = page + 1;
            found.position = hit.position;
            found.column = hit.column;
            // Only hits inside a record have a position of 0 or more; other texts keep row 0.
            if (hit.position >= 0)
              found.row = report::PageRowOf(document, report::LocateRecord(document, hit.position)) + 1;
            found.context = report::MatchContext(hit.text, hit.at, text.size());
            if (visit) visit(found);
          }
          ++count;
        }
        return true;
      },
      [&](int done, int total) { return !progress || progress(done, total); });
  // SearchPages gives false when progress asked to stop, and -1 then stands for that cancellation.
  return finished ? count : -1;
}

EngineError FindFromParameterText(QStringView parameterText, const QString& text, FindOptions options, qint64 limit,
                                  qint64* count, const std::function<void(const FoundText&)>& visit,
                                  const Progress& progress) {
  EngineError error;
  const ReportSource source = SourceFromRequest(control::ParseReportRequest(parameterText), &error);
  if (!error.ok()) return error;
  OpenedReport opened = OpenReport(source, progress);
  if (!opened.document) return opened.error;
  const qint64 found = FindInReport(*opened.document, text, options, limit, visit, progress);
  // A negative result can only mean cancellation here, and *count is left untouched.
  if (found < 0) return {EngineErrorKind::Cancelled, {}, {}};
  if (count) *count = found;
  return {};
}

}  // namespace engine
