#pragma once
// Export from the tool bar: a save dialog, then the engine's export by the
// file's extension on a worker thread, with a progress dialog that cancels.

#include <QFuture>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "control/engine/engine_error.h"
#include "control/engine/report_opener.h"
#include "control/widget/report_loader.h"

class QWidget;

namespace widget {

// One export running on a worker thread: the engine's export, chosen by the
// file's extension (.pdf, .csv, .xlsx).
class ExportJob : public QObject {
  Q_OBJECT
 public:
  explicit ExportJob(QObject* parent = nullptr);
  ~ExportJob() override;  // cancels and waits: the worker reads the document

  void start(SharedDocument document, const QString& path);
  // Any other long job on the same terms: `work` runs on a worker thread
  // and reports progress through the callback it is given, which returns
  // false once cancelled. It must keep what it reads alive itself.
  using Work = std::function<engine::EngineError(const engine::Progress& progress)>;
  void run(Work work, const QString& path = {});
  void cancel();
  bool isRunning() const { return m_state != nullptr; }

 signals:
  void progressChanged(qint64 done, qint64 total);
  void finished(const engine::EngineError& error);

 private:
  struct State {
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
  };
  std::shared_ptr<State> m_state;
  // A thread of its own: a long job in the application's pool would take a
  // thread Qt's painting borrows there and could stall the window.
  QThreadPool m_pool;
  QFuture<engine::EngineError> m_future;
  QTimer m_poll;
};

// The file name a save dialog returned, with the extension of the chosen
// filter added when the user typed none.
QString WithExportSuffix(const QString& path, const QString& selectedFilter);

// Runs `work` as an ExportJob behind a window-modal progress dialog titled
// `title` and saying `text`, with a cancel button (shown when it takes a
// while), in a local event loop, so the window keeps painting. The work's
// result; Cancelled when the user cancelled or the parent went away.
engine::EngineError RunWithProgressDialog(QWidget* parent, const QString& title, const QString& text,
                                          engine::MessageLanguage language, ExportJob::Work work);

// The save dialog of an export, opened on `proposedPath` (folder and name),
// in the report's language. The chosen file with the chosen filter's
// extension when none was typed; empty when the user cancelled.
QString ChooseExportFile(QWidget* parent, const QString& proposedPath, engine::MessageLanguage language);

// The save dialog's first size: room for its side bar and columns, within
// the screen of `parent`.
QSize SaveDialogSize(const QWidget* parent);

struct ExportOutcome {
  QString written;         // the file written, or empty
  QString note;            // what a finished export still has to tell (engine::ExportNote)
  bool cancelled = false;  // the user stopped the export while it ran
};

// Save dialog, export with progress and cancel, and a message box on
// failure. The dialog opens in `startFolder` while it exists (the report's
// own last export folder).
ExportOutcome ExportWithDialog(QWidget* parent, SharedDocument document, engine::MessageLanguage language,
                               const QString& startFolder = {});

}  // namespace widget
