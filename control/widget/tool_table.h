#pragma once
// Every tool of the control's tool bar, listed once: object name, icon,
// texts in both languages, keys and kind. The bar, its icons and its tool
// tips are all made from this one table, so a tool is added or changed in
// one place.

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
};

struct ToolSpec {
  ToolAction which;
  const char* objectName;
  const char16_t* korean;        // what the tool does, for tool tip and menu
  const char16_t* english;
  const char16_t* koreanLabel;   // short label on the bar for tools without icon
  const char16_t* englishLabel;
  void (*drawIcon)(QPainter&);   // nullptr: no icon
  QList<QKeySequence> keys;      // the first one is shown in the tool tip
  bool checkable = false;
  bool onBar = true;             // false: a key only, not a button
};

// In tool bar order.
const std::vector<ToolSpec>& ToolTable();
const ToolSpec& Tool(ToolAction which);

// "Zoom in (Ctrl++)": the tool's text with its first key, in `language`.
QString ToolTipText(const ToolSpec& tool, engine::MessageLanguage language);
QString ToolText(const ToolSpec& tool, engine::MessageLanguage language);
QString ToolLabel(const ToolSpec& tool, engine::MessageLanguage language);

}  // namespace widget
