#include "control/widget/page_find.h"

#include <algorithm>
#include <cmath>

#include "control/report/page_texts.h"

namespace widget {
namespace {

constexpr QChar kEllipsis(0x2026);

// The record row and column at `point` of a table, or {-1, -1}.
std::pair<qint64, int> RecordAt(const report::ReportDocument& document, int page, QPointF point) {
  const report::PageLayout& layout = document.layout();
  const report::PageGeometry& g = layout.geometry();
  const double top = layout.tableTop(page) + g.headerRowHeight;
  if (layout.capacity(page) <= 0 || point.y() < top) return {-1, -1};
  const qint64 row = static_cast<qint64>(std::floor((point.y() - top) / g.rowHeight)) - layout.leadingRows(page);
  const qint64 line = layout.pageFirstLine(page) + row;
  if (row < 0 || line >= layout.pageEndLine(page)) return {-1, -1};
  const report::FlowLine flow = layout.lineAt(line);
  if (flow.kind != report::LineKind::Record) return {-1, -1};
  for (qsizetype c = 0; c < g.columnLeft.size(); ++c)
    if (point.x() >= g.columnLeft[c] && point.x() < g.columnLeft[c] + g.columnWidth[c]) return {flow.position, int(c)};
  return {flow.position, -1};
}

}  // namespace

QList<PageHit> FindOnPage(const report::ReportDocument& document, int page, const QString& text,
                          Qt::CaseSensitivity cs) {
  QList<PageHit> hits;
  if (text.isEmpty()) return hits;
  QList<report::PaintedText> texts = report::PageTexts(document, page);
  std::stable_sort(texts.begin(), texts.end(), [](const report::PaintedText& a, const report::PaintedText& b) {
    const double ay = std::round(a.rect.center().y() * 2), by = std::round(b.rect.center().y() * 2);
    return ay != by ? ay < by : a.rect.left() < b.rect.left();
  });
  for (const report::PaintedText& painted : texts) {
    // What is searched: the whole value where the cell shows its start (cut
    // with "…"); the later lines of a value broken over two lines are part
    // of the first line's value and not searched again.
    QString visible = painted.shown;
    if (visible.endsWith(kEllipsis)) visible.chop(1);
    const bool whole = painted.shown == painted.full;
    if (!whole && !painted.full.startsWith(visible)) {
      if (painted.full.contains(painted.shown)) continue;  // a wrapped value's later line
    }
    const QString& haystack = whole ? painted.shown : painted.full;
    for (qsizetype at = haystack.indexOf(text, 0, cs); at >= 0; at = haystack.indexOf(text, at + 1, cs)) {
      PageHit hit;
      hit.page = page;
      const qsizetype end = at + text.size();
      if (whole || end <= visible.size()) {
        hit.rect = report::ShownSpanRect(painted, at, end);
      } else {
        // The hit lies (partly) in the cut-off part: mark from its start to the ellipsis.
        hit.rect = report::ShownSpanRect(painted, std::min(at, visible.size()), painted.shown.size());
      }
      std::tie(hit.position, hit.column) = RecordAt(document, page, painted.rect.center());
      hit.order = static_cast<int>(hits.size());
      hits.append(hit);
    }
  }
  return hits;
}

}  // namespace widget
