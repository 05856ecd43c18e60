#pragma once
// Every command of the control, listed once: object name, icon, texts and
// description in both languages, keys and kind. The tool bar, its overflow
// menu, the right-click menu, tool tips and accessible names are all made
// from this one table, so a command is added or changed in one place.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

#include "control/engine/engine_error.h"

class QPainter;

namespace widget {

enum class ToolAction {
  FirstPage,
  PreviousPage,
  NextPage,
  LastPage,
  ZoomIn,
  ZoomOut,
  ActualSize,
  FitToFrame,
  FitWidth,
  FindNext,
  FindPrevious,
  MatchCase,
  Highlight,
  Print,
  Export,
  // Selecting and copying rows, and the find results list.
  SelectAll,
  Copy,
  CopyCell,
  CopyWithCaptions,
  WholeWord,
  FindResults,
  Outline,
  // Reloading the files, two pages side by side, full screen.
  Reload,
  TwoPages,
  FullScreen,
  FocusFind,
  // Stopping a search, and Esc, which stops one among other things.
  CancelFind,
  Escape,
};

// One text in the control's two languages; null where there is none.
struct ToolWords {
  const char16_t* korean = nullptr;
  const char16_t* english = nullptr;
};

enum class ToolEnabled {
  WithReport,  // usable while a report is shown
  Always,      // serves every screen (full screen; reload as the retry of a failed report)
  ByOwner,     // off until the widget turns it on (stopping a search that runs)
};

struct ToolSpec {
  ToolAction which;
  const char* objectName;
  ToolWords name;                         // what the tool does: tool tip, menus, accessible name
  ToolWords label = {};                   // short label on the bar for a tool without icon
  ToolWords description = {};             // a sentence for assistive technology; none: the tool tip
  void (*drawIcon)(QPainter&) = nullptr;  // nullptr: no icon
  QList<QKeySequence> keys = {};          // the first one is shown in the tool tip
  bool checkable = false;
  bool onBar = true;  // false: a key or menu item only, not a button
  // The keys are named in the tip but belong to another command, which
  // does this one's work among others: the tool carries no shortcut of its
  // own, since one key on two actions is ambiguous to Qt.
  bool keysOfAnother = false;
  ToolEnabled enabled = ToolEnabled::WithReport;
};

// In tool bar order.
const std::vector<ToolSpec>& ToolTable();
const ToolSpec& Tool(ToolAction which);
inline constexpr int kToolCount = static_cast<int>(ToolAction::Escape) + 1;

// The shortcuts the tool's action carries: its keys, unless they are
// another command's.
QList<QKeySequence> ToolShortcuts(const ToolSpec& tool);

// "Zoom in (Ctrl++)": the tool's text with its first key, in `language`.
QString ToolTipText(const ToolSpec& tool, engine::MessageLanguage language);
// The full name, as menus and the bar's overflow menu show it.
QString ToolText(const ToolSpec& tool, engine::MessageLanguage language);
// What the bar's button shows: the short label, or the name.
QString ToolLabel(const ToolSpec& tool, engine::MessageLanguage language);
// The sentence a screen reader reads after the name, ending with the key.
QString ToolDescription(const ToolSpec& tool, engine::MessageLanguage language);

}  // namespace widget
