#pragma once
// The look of the frame's bars, process-wide: the Fusion style with a palette
// and a style sheet for each colour scheme, and the docking mode that goes
// with it. Like the framework's visual manager, choosing it resets docking to
// the standard mode.

#include <QString>

namespace frame {

namespace visual_manager {

enum class Scheme { Blue = 0, Black = 1, Aqua = 2, Silver = 3 };
enum class DockingMode { Standard, Smart };

// Makes the scheme-based manager the default; resets the docking mode to standard.
void SetDefaultManager();

// Selects scheme 0 (blue), 1 (black), 2 (aqua) or 3 (silver) and applies it to
// the application. Any other number names no scheme: the previous one stays,
// and the result is false.
bool SetStyle(int style);
Scheme CurrentScheme();

// The style sheet of `scheme` for the frame's bars, status bar and menus.
QString StyleSheetFor(Scheme scheme);

void SetDockingMode(DockingMode mode);
DockingMode CurrentDockingMode();

}  // namespace visual_manager

}  // namespace frame
