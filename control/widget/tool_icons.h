#pragma once
// The tool bar's icons, drawn with QPainter on a 22x22 canvas so the control
// needs no image files and looks the same under every style.

#include <QColor>
#include <QIcon>

class QPalette;

class QPainter;

namespace widget {

void DrawFirstPageIcon(QPainter& p);
void DrawPreviousPageIcon(QPainter& p);
void DrawNextPageIcon(QPainter& p);
void DrawLastPageIcon(QPainter& p);
void DrawZoomInIcon(QPainter& p);
void DrawZoomOutIcon(QPainter& p);
void DrawFitToFrameIcon(QPainter& p);
void DrawFitWidthIcon(QPainter& p);
void DrawFindNextIcon(QPainter& p);
void DrawFindPreviousIcon(QPainter& p);
void DrawPrintIcon(QPainter& p);
void DrawExportIcon(QPainter& p);
void DrawOutlineIcon(QPainter& p);
void DrawStopIcon(QPainter& p);

// An icon from one of the drawings above, painted at whatever size and
// device pixel ratio it is asked for, in the inks of the desktop's palette.
QIcon MakeToolIcon(void (*draw)(QPainter&));

struct IconInks {
  QColor ink;    // lines and shapes
  QColor paper;  // the white of a sheet in the print and export icons
};
// Our own blue where it stands out against the palette's buttons, else the
// palette's button text on its button colour (dark and high-contrast themes).
IconInks InksFor(const QPalette& palette);
// The WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace widget
