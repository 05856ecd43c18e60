#pragma once
// Every text a page shows, with where it stands (page points), read by
// painting the page onto a device that draws nothing. Find, tool tips for
// cut values and tests read pages through this, so they see exactly what
// screen, print and PDF show.

#include <QList>

#include "control/report/report_fonts.h"

namespace report {

class ReportDocument;

QList<PaintedText> PageTexts(const ReportDocument& document, int page);

// Where characters [from, to) of `text.shown` stand on the page.
QRectF ShownSpanRect(const PaintedText& text, qsizetype from, qsizetype to);

}  // namespace report
