#pragma once
// What each tool does, a sentence long, in both languages: the accessible
// description a screen reader reads after the tool's name. A tool without
// a sentence of its own is described by its tool tip.

#include <QString>

#include "control/widget/tool_table.h"
#include "control/widget/viewer_texts.h"

namespace widget {

class ViewerToolBar;

QString ToolDescription(const ToolSpec& tool, MessageLanguage language);

// Gives every tool button and input box of the bar its accessible name and
// description in `language`.
void ApplyAccessibleTexts(ViewerToolBar& bar, MessageLanguage language);

}  // namespace widget
