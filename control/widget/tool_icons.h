#pragma once
// The tool bar's icons, drawn with QPainter on a 22x22 canvas so the control
// needs no image files and looks the same under every style.

#include <QIcon>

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

// An icon at 1x and 2x from one of the drawings above.
QIcon MakeToolIcon(void (*draw)(QPainter&));

}  // namespace widget
