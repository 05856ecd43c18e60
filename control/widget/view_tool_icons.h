#pragma once
// Icons of the reload, two-page and full-screen tools, drawn on the same
// 22x22 canvas and in the same ink as the other tool icons.

class QPainter;

namespace widget {

void DrawReloadIcon(QPainter& p);
void DrawTwoPagesIcon(QPainter& p);
void DrawFullScreenIcon(QPainter& p);

}  // namespace widget
