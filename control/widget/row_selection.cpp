/*
 * Keeps the reader's selection as a vector of sorted, disjoint, non-touching half-open ranges
 * [first, end) and edits it by binary search. Lookups therefore cost one search, not one step per
 * record. click and extendTo rebuild m_ranges from m_base, the snapshot taken after each click.
 * add merges ranges and remove splits them, which keeps the vector sorted and disjoint.
 */
#include "control/widget/row_selection.h"

#include <algorithm>

namespace widget {

qint64 RowSelection::count() const {
  qint64 n = 0;
  for (const RecordRange& range : m_ranges) n += range.size();
  return n;
}

// upper_bound finds the first range ending past position, and position is inside only if that
// range also starts at or before it: with [2,5) and [8,9), position 5 finds [8,9), which starts
// after 5, so the result is false.
bool RowSelection::contains(qint64 position) const {
  const auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), position,
                                   [](qint64 p, const RecordRange& r) { return p < r.end; });
  return it != m_ranges.end() && it->first <= position;
}

void RowSelection::clear() {
  m_ranges.clear();
  m_base.clear();
  m_anchor = -1;
  m_current = -1;
}

void RowSelection::selectAll(qint64 recordCount) {
  clear();
  // A record count of zero or less leaves the selection empty.
  if (recordCount > 0) m_ranges.push_back({0, recordCount});
  m_base = m_ranges;
}

void RowSelection::click(qint64 position, bool keep) {
  if (position < 0) return;
  if (!keep) {
    m_ranges.clear();
    add({position, position + 1});
  } else if (contains(position)) {
    remove(position);
  } else {
    add({position, position + 1});
  }
  m_anchor = position;
  m_current = position;
  // A drag from here toggles nothing more: it extends this state.
  m_base = m_ranges;
}

// Without an anchor there is nothing to extend from, so the gesture acts as a click.
void RowSelection::extendTo(qint64 position, bool keep) {
  if (position < 0) return;
  if (m_anchor < 0) {
    click(position, keep);
    return;
  }
  // Each extension starts over from the base, so dragging back toward the anchor shrinks the
  // selection again: anchor 3, drag to 7, then back to 5 leaves [3,6).
  m_ranges = keep ? m_base : std::vector<RecordRange>{};
  m_current = position;
  add({std::min(m_anchor, position), std::max(m_anchor, position) + 1});
}

std::vector<RecordRange> RowSelection::within(qint64 first, qint64 end) const {
  std::vector<RecordRange> out;
  auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), first,
                             [](qint64 p, const RecordRange& r) { return p < r.end; });
  // Ranges that straddle either bound are clipped: [0,10) and [20,30) within [5,25) give [5,10)
  // and [20,25).
  for (; it != m_ranges.end() && it->first < end; ++it)
    out.push_back({std::max(it->first, first), std::min(it->end, end)});
  return out;
}

void RowSelection::add(RecordRange range) {
  // Merge every range that overlaps or touches the new one.
  auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), range.first,
                             [](const RecordRange& r, qint64 p) { return r.end < p; });
  auto last = it;
  while (last != m_ranges.end() && last->first <= range.end) {
    range.first = std::min(range.first, last->first);
    range.end = std::max(range.end, last->end);
    ++last;
  }
  // erase returns the spot where the merged range belongs, so the insert keeps the order.
  it = m_ranges.erase(it, last);
  m_ranges.insert(it, range);
}

void RowSelection::remove(qint64 position) {
  auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), position,
                             [](qint64 p, const RecordRange& r) { return p < r.end; });
  if (it == m_ranges.end() || it->first > position) return;
  const RecordRange whole = *it;
  it = m_ranges.erase(it);
  // The range holding position is split around it, upper part first so the lower part is inserted
  // before it: [2,6) minus 4 gives [2,4) and [5,6).
  if (position + 1 < whole.end) it = m_ranges.insert(it, {position + 1, whole.end});
  if (whole.first < position) m_ranges.insert(it, {whole.first, position});
}

}  // namespace widget
