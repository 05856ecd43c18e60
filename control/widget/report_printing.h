#pragma once
// Printing: the system's print dialog with a page range, then every chosen
// page painted through the document's paintPage, as on screen.

#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include "control/engine/engine_error.h"
#include "control/engine/report_opener.h"
#include "control/report/report_document.h"

class QPrinter;
class QWidget;

namespace widget {

// Sets the printer's paper to the report's page size.
void PreparePrinter(const report::ReportDocument& document, QPrinter& printer);

// Prints pages [first, last] (0-based, clamped to the document). progress
// gets (pages done, pages to print); false cancels.
engine::EngineError PrintPages(const report::ReportDocument& document, QPrinter& printer, int first, int last,
                               const engine::Progress& progress = {});

// Waits until page `last` is known, when the background sorting has not got
// that far yet, with the window answering and `progress` busy; false when
// the user cancels (or the dialog goes with its window).
bool WaitForPages(const report::ReportDocument& document, int last, const QPointer<QProgressDialog>& progress,
                  engine::MessageLanguage language);

// The print dialog (all pages, a range, or the current page), then printing
// with a cancellable progress dialog. Errors are shown in a message box.
void PrintWithDialog(QWidget* parent, const report::ReportDocument& document, int currentPage,
                     engine::MessageLanguage language);

}  // namespace widget
