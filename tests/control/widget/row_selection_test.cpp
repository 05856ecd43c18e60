// The selection's bookkeeping: gestures in a row and the ranges they leave.
#include <gtest/gtest.h>

#include "control/widget/row_selection.h"

using widget::RecordRange;
using widget::RowSelection;

namespace {

// Each op maps to one RowSelection call in Apply: the click ops call click with the ctrl flag, the
// shift ops call extendTo with it, and All calls selectAll.
enum class Op { Click, CtrlClick, ShiftClick, CtrlShiftClick, All };

struct Step {
  Op op;
  // A row index for the clicks; for Op::All it is the record count handed to selectAll.
  qint64 position;
};

struct GestureCase {
  const char* name;
  std::vector<Step> steps;
  // The expected ranges are half-open [first, end): the test requires contains(end - 1) to be true
  // and contains(end) to be false.
  std::vector<RecordRange> expected;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

void Apply(RowSelection& selection, const Step& step) {
  switch (step.op) {
    case Op::Click: selection.click(step.position, false); break;
    case Op::CtrlClick: selection.click(step.position, true); break;
    case Op::ShiftClick: selection.extendTo(step.position, false); break;
    case Op::CtrlShiftClick: selection.extendTo(step.position, true); break;
    case Op::All: selection.selectAll(step.position); break;
  }
}

class Gestures : public ::testing::TestWithParam<GestureCase> {};

TEST_P(Gestures, LeaveTheseRanges) {
  RowSelection selection;
  for (const Step& step : GetParam().steps) Apply(selection, step);
  EXPECT_EQ(selection.ranges(), GetParam().expected);
  qint64 count = 0;
  for (const RecordRange& range : GetParam().expected) {
    count += range.size();
    EXPECT_TRUE(selection.contains(range.first));
    EXPECT_TRUE(selection.contains(range.end - 1));
    EXPECT_FALSE(selection.contains(range.end)) << "ranges are disjoint and not touching";
  }
  // The count must equal the summed range sizes; for example, {1,2} and {5,6} give 2.
  EXPECT_EQ(selection.count(), count);
}

using O = Op;
// For example, in shift_again, clicking 5 sets the anchor, shift to 9 gives [5,10), and shift to 2
// gives [2,6) from the same anchor. Ctrl-click on a selected row removes it and splits the range,
// and All with 0 leaves nothing selected.
INSTANTIATE_TEST_SUITE_P(
    Selection, Gestures,
    ::testing::Values(
        GestureCase{"click_replaces", {{O::Click, 4}, {O::Click, 9}}, {{9, 10}}},
        GestureCase{"shift_extends_down", {{O::Click, 4}, {O::ShiftClick, 9}}, {{4, 10}}},
        GestureCase{"shift_extends_up", {{O::Click, 9}, {O::ShiftClick, 4}}, {{4, 10}}},
        GestureCase{"shift_again_moves_the_end_not_the_anchor",
                    {{O::Click, 5}, {O::ShiftClick, 9}, {O::ShiftClick, 2}}, {{2, 6}}},
        GestureCase{"ctrl_adds_apart", {{O::Click, 1}, {O::CtrlClick, 5}}, {{1, 2}, {5, 6}}},
        GestureCase{"ctrl_adds_touching_merges", {{O::Click, 1}, {O::CtrlClick, 2}, {O::CtrlClick, 0}}, {{0, 3}}},
        GestureCase{"ctrl_removes_from_the_middle", {{O::All, 10}, {O::CtrlClick, 4}}, {{0, 4}, {5, 10}}},
        GestureCase{"ctrl_removes_the_ends", {{O::All, 10}, {O::CtrlClick, 0}, {O::CtrlClick, 9}}, {{1, 9}}},
        GestureCase{"ctrl_shift_keeps_what_was_there",
                    {{O::Click, 1}, {O::CtrlClick, 6}, {O::CtrlShiftClick, 8}}, {{1, 2}, {6, 9}}},
        GestureCase{"ctrl_shift_bridges_ranges", {{O::Click, 1}, {O::CtrlClick, 9}, {O::CtrlShiftClick, 3}},
                    {{1, 2}, {3, 10}}},
        GestureCase{"plain_shift_drops_the_rest", {{O::Click, 1}, {O::CtrlClick, 6}, {O::ShiftClick, 8}}, {{6, 9}}},
        GestureCase{"shift_without_anchor_is_a_click", {{O::ShiftClick, 7}}, {{7, 8}}},
        GestureCase{"all_of_a_million", {{O::Click, 3}, {O::All, 1'000'000}}, {{0, 1'000'000}}},
        GestureCase{"all_of_nothing", {{O::Click, 3}, {O::All, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// These calls select [2,6), [9,10) and [20,21). within(4,10) clips the first range to [4,6) and
// keeps [9,10); within(6,9) meets no selected row.
TEST(RowSelection, WithinCutsTheRangesToAPage) {
  RowSelection selection;
  selection.click(2, false);
  selection.extendTo(5, false);
  selection.click(9, true);
  selection.click(20, true);
  EXPECT_EQ(selection.within(4, 10), (std::vector<RecordRange>{{4, 6}, {9, 10}}));
  EXPECT_EQ(selection.within(6, 9), std::vector<RecordRange>{});
  EXPECT_EQ(selection.within(0, 100), selection.ranges());
}

}  // namespace
