#pragma once
// The page view as assistive technology sees it: a table of the page shown,
// the column captions as column headers and one row per table line (group
// headers, records, footers and totals as the page shows them), so a screen
// reader can read a report that is otherwise only painted.

namespace widget {

class PageView;

// Installs, once per process, the factory that gives every PageView its
// accessible table.
void InstallPageViewAccessibility();

// Tells assistive technology that `view` shows another page or report: its
// table is new.
void AnnouncePageShown(PageView* view);
// ... and that its current cell moved: the cell takes the focus, while the
// view has it or, with `always`, even when the keys are elsewhere (a match
// found from the find box).
void AnnounceCurrentCell(PageView* view, bool always = false);

}  // namespace widget
