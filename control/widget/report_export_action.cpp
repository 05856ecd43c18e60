/*
 * Runs a report export on a one-thread pool of its own and drives it from the user-interface
 * thread. ExportJob::run gives the work a progress callback that writes into a shared State and
 * returns false once cancel() has set its flag. A 100 ms timer re-emits that State as
 * progressChanged, and a QFutureWatcher emits finished with the worker's result.
 * RunWithProgressDialog wraps such a job in a local event loop. ExportWithDialog chains the
 * proposed file name, ChooseExportFile, that loop and the error box, and remembers the folder only
 * after a success.
 */
#include "control/widget/report_export_action.h"

#include <QDir>

#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>
#include <new>

#include "control/engine/report_export.h"
#include "control/widget/export_folder.h"
#include "control/widget/viewer_texts.h"

namespace widget {

// Only a name with no extension gets one: with a filter such as "PDF (*.pdf)" and the path "out",
// the first "*.word" capture gives "out.pdf". "out.csv" stays as it is, and so does any path when
// the filter holds no "*." pattern.
QString WithExportSuffix(const QString& path, const QString& selectedFilter) {
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(selectedFilter);
  return match.hasMatch() ? path + u'.' + match.captured(1) : path;
}

ExportJob::ExportJob(QObject* parent) : QObject(parent) {
  m_pool.setMaxThreadCount(1);
  m_poll.setInterval(100);
  connect(&m_poll, &QTimer::timeout, this, [this] {
    // The timer reads the atomics the worker writes; while no job runs, m_state is null and
    // nothing is emitted.
    if (m_state) emit progressChanged(m_state->done.load(), m_state->total.load());
  });
}

// Both steps are needed: the worker must have stopped before this object and its pool go, and
// cancelling first keeps the wait short.
ExportJob::~ExportJob() {
  cancel();
  m_future.waitForFinished();
}

void ExportJob::start(SharedDocument document, const QString& path) {
  run([document, path](const engine::Progress& progress) { return engine::ExportReport(*document, path, progress); },
      path);
}

void ExportJob::run(Work work, const QString& path) {
  // A previous job is cancelled and awaited first, so only one worker runs at a time, and its
  // State tells its late finish apart.
  cancel();
  m_future.waitForFinished();
  auto state = std::make_shared<State>();
  m_state = state;
  // The lambda holds its own copies of state, work and path, so the worker does not touch this
  // object's members.
  m_future = QtConcurrent::run(&m_pool, [state, work = std::move(work), path]() -> engine::EngineError {
    try {
      return work([state](qint64 done, qint64 total) {
        state->done.store(done);
        state->total.store(total);
        return !state->cancelled.load();
      });
    } catch (const std::bad_alloc&) {
      return {engine::EngineErrorKind::OutOfMemory, path, {}};
    }
  });
  auto* watcher = new QFutureWatcher<engine::EngineError>(this);
  // Each run has its own watcher. The State check drops the result of a job that a later run()
  // replaced, while the watcher still deletes itself.
  connect(watcher, &QFutureWatcher<engine::EngineError>::finished, this, [this, watcher, state] {
    watcher->deleteLater();
    if (state != m_state) return;
    m_state.reset();
    m_poll.stop();
    emit finished(watcher->future().result());
  });
  watcher->setFuture(m_future);
  m_poll.start();
}

void ExportJob::cancel() {
  if (m_state) m_state->cancelled.store(true);
}

QString ChooseExportFile(QWidget* parent, const QString& proposedPath, engine::MessageLanguage language) {
  // On the heap: the host may close the window while the dialog is open.
  const QPointer<QFileDialog> dialog = new QFileDialog(parent, ViewerText(TextId::ExportTitle, language));
  dialog->setObjectName(QStringLiteral("exportSaveDialog"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // The filter text holds all filters separated by ";;", the separator Qt's own filter strings
  // use.
  dialog->setNameFilters(ViewerText(TextId::ExportFilter, language).split(QStringLiteral(";;")));
  dialog->setDirectory(QFileInfo(proposedPath).absolutePath());
  dialog->selectFile(QFileInfo(proposedPath).fileName());
  // The dialog's own words in the report's language, whatever translation
  // the host installed for the toolkit.
  dialog->setLabelText(QFileDialog::LookIn, ViewerText(TextId::SaveDialogLookIn, language));
  dialog->setLabelText(QFileDialog::FileName, ViewerText(TextId::SaveDialogFileName, language));
  dialog->setLabelText(QFileDialog::FileType, ViewerText(TextId::SaveDialogFileType, language));
  dialog->setLabelText(QFileDialog::Accept, ViewerText(TextId::SaveDialogSave, language));
  dialog->setLabelText(QFileDialog::Reject, ViewerText(TextId::Cancel, language));
  dialog->resize(SaveDialogSize(parent));
  const bool accepted = dialog->exec() == QDialog::Accepted;
  // exec() runs an event loop in which the parent's destruction would delete the dialog; the
  // QPointer is then null and the result is empty.
  if (!dialog) return {};
  QString chosen;
  if (accepted && !dialog->selectedFiles().isEmpty())
    chosen = WithExportSuffix(dialog->selectedFiles().first(), dialog->selectedNameFilter());
  // The dialog is deleted here because, having a parent, it would otherwise live on until that
  // parent goes.
  delete dialog.data();
  return chosen;
}

QSize SaveDialogSize(const QWidget* parent) {
  // Room for the side bar and the columns of the detail view; on a small
  // screen, most of it.
  const QScreen* screen =
      parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QSize wanted(900, 560);
  if (screen == nullptr) return wanted;
  // With an available area of 1366x768 the room is 1229x691, so 900x560 stands; with 800x600 it
  // becomes 720x540.
  const QSize room = screen->availableGeometry().size() * 0.9;
  return wanted.boundedTo(room);
}

ExportOutcome ExportWithDialog(QWidget* parent, SharedDocument document, engine::MessageLanguage language,
                               const QString& startFolder) {
  ExportOutcome outcome;
  if (!document) return outcome;
  // The title proposes the file name; characters no file name may hold go.
  QString proposed = document->reportTemplate().title;
  // For example, "Q3/Q4: Sales" becomes "Q3_Q4_ Sales".
  proposed.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
  // A title that is empty, or only spaces, proposes "report.pdf".
  if (proposed.trimmed().isEmpty()) proposed = QStringLiteral("report");
  const QString path = ChooseExportFile(
      parent, QDir(ExportStartFolder(startFolder)).filePath(proposed + QStringLiteral(".pdf")), language);
  if (path.isEmpty()) return outcome;

  // Taken before the progress loop, which pumps events and may destroy the parent; the warning is
  // shown only while the parent still exists.
  const QPointer<QWidget> owner(parent);
  const engine::EngineError result = RunWithProgressDialog(
      parent, ViewerText(TextId::ExportingTitle, language), ViewerText(TextId::Exporting, language), language,
      [document, path](const engine::Progress& progress) { return engine::ExportReport(*document, path, progress); });
  // Only a successful export updates the remembered folder and fills written and note.
  if (result.ok()) {
    RememberExportFolder(path);
    outcome.written = path;
    outcome.note = engine::ExportNote(result, language);
    return outcome;
  }
  // A cancel gives no message box; any other failure is shown to the user, and written stays
  // empty.
  outcome.cancelled = result.kind == engine::EngineErrorKind::Cancelled;
  if (!outcome.cancelled && owner)
    QMessageBox::warning(owner, ViewerText(TextId::ExportFailedTitle, language),
                         engine::ErrorMessage(result, language));
  return outcome;
}

engine::EngineError RunWithProgressDialog(QWidget* parent, const QString& title, const QString& text,
                                          engine::MessageLanguage language, ExportJob::Work work) {
  // The host may close the window while the job runs: the dialog lives on
  // the heap and everything checks that the parent still exists.
  const QPointer<QProgressDialog> progress =
      new QProgressDialog(text, ViewerText(TextId::Cancel, language), 0, 1000, parent);
  progress->setAttribute(Qt::WA_DeleteOnClose);
  progress->setWindowModality(Qt::WindowModal);
  progress->setWindowTitle(title);
  // Wide enough that a window manager's title bar, with its buttons, shows
  // the whole title.
  progress->setMinimumWidth(std::max(360, progress->fontMetrics().horizontalAdvance(title) * 2 + 160));
  progress->setMinimumDuration(300);
  ExportJob job;
  QEventLoop loop;
  engine::EngineError result;
  QObject::connect(&job, &ExportJob::progressChanged, progress, [progress](qint64 done, qint64 total) {
    // Progress maps onto 0 to 999 per mille: 250 of 1000 gives 250, and done equal to total is
    // held at 999, since reaching the maximum lets the dialog reset on its own. A zero total
    // leaves the bar as it is.
    if (progress && total > 0) progress->setValue(static_cast<int>(std::min<qint64>(999, done * 1000 / total)));
  });
  QObject::connect(progress, &QProgressDialog::canceled, &job, &ExportJob::cancel);
  // Destroying the dialog, including through its parent, cancels the job, so the loop ends once
  // the work notices the flag.
  QObject::connect(progress, &QObject::destroyed, &job, &ExportJob::cancel);
  QObject::connect(&job, &ExportJob::finished, &loop, [&](const engine::EngineError& error) {
    result = error;
    loop.quit();
  });
  // No path is passed, so an out-of-memory result here carries no file name.
  job.run(std::move(work));
  // Blocks here while the window keeps painting, until finished quits the loop.
  loop.exec();
  // With WA_DeleteOnClose, close() also deletes the dialog; if the parent already took it, the
  // pointer is null.
  if (progress) progress->close();
  return result;
}

}  // namespace widget
