#pragma once
// The page view as assistive technology sees it: a table of the page shown,
// the column captions as column headers and one row per table line (group
// headers, records, footers and totals as the page shows them), so a screen
// reader can read a report that is otherwise only painted.

namespace widget {

// Installs, once per process, the factory that gives every PageView its
// accessible table.
void InstallPageViewAccessibility();

}  // namespace widget
