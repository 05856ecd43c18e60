/*
 * Prints a report by painting its pages onto a QPrinter in the same way as on screen.
 * PrintWithDialog sets the paper from the document's page size and lets the user pick a range. It
 * then waits, through WaitForPages, until the background order reaches the last chosen page. Only
 * then does it run PrintPages, with a callback that drives a heap-allocated progress dialog and
 * pumps events. Pages are painted one at a time with a data check after each, and a cancel or lost
 * data aborts the print job.
 */
#include "control/widget/report_printing.h"

#include <QApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>

#include "control/widget/tool_table.h"
#include "control/widget/viewer_texts.h"

namespace widget {

void PreparePrinter(const report::ReportDocument& document, QPrinter& printer) {
  const QSizeF size = document.pageSizePoints();
  const bool landscape = size.width() > size.height();
  // Page size is given as portrait plus an orientation: an 842x595-point page becomes 595x842 in
  // landscape. FuzzyMatch lets a near size snap to a named paper size.
  const QSizeF portrait = landscape ? size.transposed() : size;
  printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  printer.setDocName(document.reportTemplate().title);
}

engine::EngineError PrintPages(const report::ReportDocument& document, QPrinter& printer, int first, int last,
                               const engine::Progress& progress) {
  // Clamping: first -3 and last 50 on a 10-page document print pages 0 to 9; first beyond last
  // prints nothing and returns success.
  first = std::max(0, first);
  last = std::min(document.pageCount() - 1, last);
  if (first > last) return {};
  QPainter painter;
  // A printer that will not start gives ExportFailed naming the printer.
  if (!painter.begin(&printer))
    return {engine::EngineErrorKind::ExportFailed,
            printer.printerName(),
            {control::DetailText(control::DetailId::PrinterCouldNotStart)}};
  const int total = last - first + 1;
  for (int page = first; page <= last; ++page) {
    // Progress is asked before each page with the pages done so far: for pages 4 to 6 it sees 0/3,
    // 1/3, 2/3, then 3/3 after the last.
    if (progress && !progress(page - first, total)) {
      printer.abort();
      painter.end();
      return {engine::EngineErrorKind::Cancelled, {}, {}};
    }
    // A new page only between pages, never before the first.
    if (page > first) printer.newPage();
    const QRectF target(QPointF(0, 0), QSizeF(printer.width(), printer.height()));
    document.paintPage(page, painter, target);
    // Pages are only sent at the end: a page painted from bytes a writer
    // took away stops the whole print before anything goes out.
    if (!document.dataIntact()) {
      printer.abort();
      painter.end();
      return engine::DataChangedError(document);
    }
  }
  painter.end();
  if (progress) progress(total, total);
  return {};
}

bool WaitForPages(const report::ReportDocument& document, int last, const QPointer<QProgressDialog>& progress,
                  engine::MessageLanguage language) {
  // A page already known returns at once and leaves the dialog untouched.
  if (document.isPageReady(last)) return true;
  if (progress) {
    progress->setLabelText(ViewerText(TextId::Loading, language));
    // A range of 0 to 0 turns the dialog into a busy indicator.
    progress->setRange(0, 0);
  }
  while (!document.isPageReady(last)) {
    // Events are processed before the checks so that a click on Cancel or the window closing is
    // seen.
    QApplication::processEvents();
    if (!progress || progress->wasCanceled()) return false;
    if (document.waitForOrder(50)) break;  // settled, failed included: the pages say what they can
  }
  return true;
}

void PrintWithDialog(QWidget* parent, const report::ReportDocument& document, int currentPage,
                     engine::MessageLanguage language) {
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(document, printer);
  // The dialog counts pages from 1; the code converts back to 0-based below.
  printer.setFromTo(1, document.pageCount());
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, document.pageCount());
  dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                    QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() != QDialog::Accepted) return;

  int first = 0, last = document.pageCount() - 1;
  if (printer.printRange() == QPrinter::PageRange) {
    // A range of 2 to 5 in the dialog prints pages 1 to 4; CurrentPage takes currentPage as given,
    // already 0-based.
    first = printer.fromPage() - 1;
    last = printer.toPage() - 1;
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    first = last = currentPage;
  }
  // Printing pumps events for the progress dialog: the host may close the
  // window meanwhile, so the dialog lives on the heap and is checked.
  const QPointer<QWidget> owner(parent);
  const QPointer<QProgressDialog> progress = new QProgressDialog(
      ViewerText(TextId::Printing, language), ViewerText(TextId::Cancel, language), 0, last - first + 1, parent);
  progress->setAttribute(Qt::WA_DeleteOnClose);
  progress->setWindowModality(Qt::WindowModal);
  progress->setMinimumDuration(300);
  // A cancel while waiting closes the dialog and returns with neither printing nor a message.
  if (!WaitForPages(document, last, progress, language)) {
    if (progress) progress->close();
    return;
  }
  // Label and range are set again because WaitForPages may have switched them to Loading and busy.
  progress->setLabelText(ViewerText(TextId::Printing, language));
  progress->setRange(0, last - first + 1);
  const engine::EngineError error = PrintPages(document, printer, first, last, [&](qint64 done, qint64) {
    if (!progress) return false;
    progress->setValue(static_cast<int>(done));
    QApplication::processEvents();
    // Checked again after processEvents, which may have deleted the dialog.
    return progress && !progress->wasCanceled();
  });
  if (progress) progress->close();
  // A cancel shows nothing; other errors are shown only while the owner still exists.
  if (!error.ok() && error.kind != engine::EngineErrorKind::Cancelled && owner)
    QMessageBox::warning(owner, ToolText(Tool(ToolAction::Print), language), engine::ErrorMessage(error, language));
}

}  // namespace widget
