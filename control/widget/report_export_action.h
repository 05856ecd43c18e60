#pragma once
// Export from the tool bar: a save dialog, then the engine's export by the
// file's extension on a worker thread, with a progress dialog that cancels.

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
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
  QFuture<engine::EngineError> m_future;
  QTimer m_poll;
};

// The file name a save dialog returned, with the extension of the chosen
// filter added when the user typed none.
QString WithExportSuffix(const QString& path, const QString& selectedFilter);

// Save dialog, export with progress and cancel, and a message box on
// failure. Returns the written file, or an empty string. The dialog opens
// in `startFolder` while it exists (the report's own last export folder).
QString ExportWithDialog(QWidget* parent, SharedDocument document, engine::MessageLanguage language,
                         const QString& startFolder = {});

}  // namespace widget
