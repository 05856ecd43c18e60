#pragma once
// Which records of a report the reader has selected, as sorted, disjoint
// ranges of positions in report order: "every record" of a million-record
// report is one range. Click, Ctrl+click, Shift+click and drag all come down
// to a base (what was selected before the gesture, kept with Ctrl) plus the
// range from the anchor to the record under the pointer.

#include <vector>

#include "control/engine/record_text.h"

namespace widget {

using engine::RecordRange;

class RowSelection {
 public:
  const std::vector<RecordRange>& ranges() const { return m_ranges; }
  bool isEmpty() const { return m_ranges.empty(); }
  qint64 count() const;
  bool contains(qint64 position) const;
  // The anchor of Shift+click and drag: the record last clicked; -1: none.
  qint64 anchor() const { return m_anchor; }
  // The record the last click or extension reached, where Shift+arrow keys
  // go on from; -1: none.
  qint64 current() const { return m_current; }

  void clear();
  void selectAll(qint64 recordCount);
  // A click on `position`: with `keep` (Ctrl) the record is toggled and the
  // rest stays, else it alone is selected. It becomes the anchor.
  void click(qint64 position, bool keep);
  // Shift+click or drag to `position`: the base plus anchor..position (the
  // base is empty unless `keep`, Ctrl held when the gesture began).
  void extendTo(qint64 position, bool keep);
  // The selected part of [first, end).
  std::vector<RecordRange> within(qint64 first, qint64 end) const;

 private:
  void add(RecordRange range);
  void remove(qint64 position);

  std::vector<RecordRange> m_ranges;
  std::vector<RecordRange> m_base;  // before the current gesture
  qint64 m_anchor = -1;
  qint64 m_current = -1;
};

}  // namespace widget
