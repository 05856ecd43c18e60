/*
 * Copies records or a single cell to the system clipboard. The record path fills a shared string
 * with engine::RecordsAsText inside RunWithProgressDialog and replaces the clipboard only after
 * success. The cell path reads one cell and checks that the data is still intact before setting
 * it.
 */
#include "control/widget/clipboard_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <memory>

#include "control/widget/report_export_action.h"
#include "control/widget/viewer_texts.h"

namespace widget {

qint64 CopyRecordsToClipboard(QWidget* parent, SharedDocument document, const std::vector<engine::RecordRange>& ranges,
                              bool captions, engine::MessageLanguage language) {
  if (!document || ranges.empty()) return -1;
  qint64 rows = 0;
  // Summed up front and returned on success; for example, ranges of 10 and 5 records give 15.
  for (const engine::RecordRange& range : ranges) rows += range.size();
  // The parent can be destroyed while the dialog runs. The QPointer turns null then, so no message
  // box is raised on a destroyed owner.
  const QPointer<QWidget> owner(parent);
  // Shared so the worker's lambda, which captures it by value, writes into the same string this
  // function reads afterwards.
  auto text = std::make_shared<QString>();
  const engine::EngineError result =
      RunWithProgressDialog(parent, ViewerText(TextId::CopyingTitle, language), ViewerText(TextId::Copying, language),
                            language, [document, ranges, captions, text](const engine::Progress& progress) {
                              return engine::RecordsAsText(*document, ranges, captions, text.get(), progress);
                            });
  if (result.ok()) {
    QGuiApplication::clipboard()->setText(*text);
    return rows;
  }
  if (result.kind != engine::EngineErrorKind::Cancelled && owner)
    QMessageBox::warning(owner, ViewerText(TextId::CopyFailedTitle, language), engine::ErrorMessage(result, language));
  return -1;
}

bool CopyCellToClipboard(const report::ReportDocument& document, qint64 position, int column) {
  if (position < 0 || position >= document.recordCount() || column < 0 ||
      column >= document.reportTemplate().columns.size())
    return false;
  const QString text = engine::RecordCellText(document, position, column);
  // Read from bytes a writer took away: the clipboard keeps what it had.
  if (!document.dataIntact()) return false;
  QGuiApplication::clipboard()->setText(text);
  return true;
}

}  // namespace widget
