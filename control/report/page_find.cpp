/*
 * Finds text on one rendered page. The page's painted texts are put in reading order and each
 * value is searched with ForEachHit. Each hit then gets the rectangle it covers on the page and
 * the record cell under it. HitRect repeats the search and picks one hit by its order, so orders
 * stay valid only while the document and the query stay the same. MatchContext gives a one-line
 * excerpt around a match.
 */
#include "control/report/page_find.h"

#include <algorithm>
#include <cmath>

#include "control/report/page_texts.h"
#include "control/report/report_find.h"
#include "control/report/page_locator.h"

namespace report {
namespace {

constexpr QChar kEllipsis(0x2026);

}  // namespace

// A word character is a letter, a digit, an underscore or a combining mark, and either end of the
// text counts as a boundary. So "cat" matches in "a cat." but not in "cats".
bool IsWholeWord(const QString& text, qsizetype at, qsizetype length) {
  const auto wordChar = [&](qsizetype i) {
    if (i < 0 || i >= text.size()) return false;
    const QChar c = text[i];
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
  };
  return !wordChar(at - 1) && !wordChar(at + length);
}

QList<PageHit> FindOnPage(const ReportDocument& document, int page, const QString& text,
                          Qt::CaseSensitivity cs, bool wholeWord) {
  QList<PageHit> hits;
  if (text.isEmpty()) return hits;
  QList<PaintedText> texts = PageTexts(document, page);
  std::stable_sort(texts.begin(), texts.end(), [](const PaintedText& a, const PaintedText& b) {
    // Centres are rounded to half points, so texts on one visual line compare as equal and then
    // sort left to right. The stable sort keeps paint order for ties.
    const double ay = std::round(a.rect.center().y() * 2), by = std::round(b.rect.center().y() * 2);
    return ay != by ? ay < by : a.rect.left() < b.rect.left();
  });
  for (const PaintedText& painted : texts) {
    // What is searched: the whole value where the cell shows its start (cut
    // with "…"); the later lines of a value broken over two lines are part
    // of the first line's value and not searched again.
    QString visible = painted.shown;
    if (visible.endsWith(kEllipsis)) visible.chop(1);
    const bool whole = painted.shown == painted.full;
    // A shown line that is not the start of its value but occurs inside it is a later line of a
    // wrapped value. It is skipped, so the value is not searched twice.
    if (!whole && !painted.full.startsWith(visible)) {
      if (painted.full.contains(painted.shown)) continue;  // a wrapped value's later line
    }
    const QString& haystack = whole ? painted.shown : painted.full;
    ForEachHit(haystack, text, cs, wholeWord, [&](qsizetype at) {
      PageHit hit;
      hit.page = page;
      hit.text = haystack;
      hit.at = at;
      const qsizetype end = at + text.size();
      // A hit inside the visible part is marked exactly. Otherwise the mark runs from the hit's
      // start, clamped to the visible end, through the ellipsis.
      if (whole || end <= visible.size()) {
        hit.rect = ShownSpanRect(painted, at, end);
      } else {
        // The hit lies (partly) in the cut-off part: mark from its start to the ellipsis.
        hit.rect = ShownSpanRect(painted, std::min(at, visible.size()), painted.shown.size());
      }
      const RecordCell cell = RecordCellAt(document, page, painted.rect.center());
      hit.position = cell.position;
      hit.column = cell.column;
      // Order is the hit's index among this page's hits, and HitRect uses it to find the same hit
      // again.
      hit.order = static_cast<int>(hits.size());
      hits.append(hit);
    });
  }
  return hits;
}

QRectF HitRect(const ReportDocument& document, int page, int order, const QString& text, Qt::CaseSensitivity cs,
               bool wholeWord) {
  const QList<PageHit> hits = FindOnPage(document, page, text, cs, wholeWord);
  return order >= 0 && order < hits.size() ? hits[order].rect : QRectF();
}

QString MatchContext(const QString& text, qsizetype at, qsizetype length, int around) {
  // Example: at 50, length 3 and around 10 take characters 40 to 62. Ellipses are added on each
  // side where the text goes on.
  const qsizetype from = std::max<qsizetype>(0, at - around);
  const qsizetype to = std::min(text.size(), at + length + around);
  QString context = text.mid(from, to - from);
  for (QChar& c : context)
    if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
  if (from > 0) context.prepend(QChar(0x2026));
  if (to < text.size()) context.append(QChar(0x2026));
  return context;
}

}  // namespace report
