#pragma once
// Dialog units to pixels, as Windows converts them for a dialog's font:
// x = du * average character width / 4, y = du * character height / 8.

#include <QFont>
#include <QRect>
#include <QSize>

namespace frame {

struct DialogBaseUnits {
  int averageCharWidth;  // of the 52 letters A-Z a-z, rounded as Windows does
  int charHeight;        // the font's full line height
};

DialogBaseUnits BaseUnitsOf(const QFont& font);

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);
QSize MapDialogSize(const DialogBaseUnits& units, int cx, int cy);

}  // namespace frame
