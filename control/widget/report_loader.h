#pragma once
// Opens a report off the user-interface thread. The worker reads the
// template and indexes the data file; the user-interface thread only polls
// the progress and receives the finished document or the error, so the
// control stays responsive however large the data file is.

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

#include "control/engine/engine_error.h"
#include "control/engine/report_source.h"
#include "control/report/report_document.h"

namespace widget {

using SharedDocument = std::shared_ptr<const report::ReportDocument>;

class ReportLoader : public QObject {
  Q_OBJECT
 public:
  explicit ReportLoader(QObject* parent = nullptr);
  // Cancels whatever is still running and waits for it: the worker must not
  // outlive the objects it reports to.
  ~ReportLoader() override;

  // Starts opening the report at `source`; a load still running is
  // cancelled and its outcome dropped. A source that could not be resolved
  // (`resolveError` set) fails the same way, after the same round trip.
  void start(const engine::ReportSource& source, const engine::EngineError& resolveError = {});
  void cancel();
  bool isLoading() const { return m_current != nullptr; }

 signals:
  void progressChanged(qint64 done, qint64 total);
  void loaded(widget::SharedDocument document);
  void failed(const engine::EngineError& error);

 private:
  struct Job {
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
  };
  struct Outcome {
    std::shared_ptr<report::ReportDocument> document;
    engine::EngineError error;
  };
  void poll();
  void finish(const std::shared_ptr<Job>& job, const QFuture<Outcome>& future);

  std::shared_ptr<Job> m_current;
  std::vector<QFuture<Outcome>> m_running;
  QTimer m_pollTimer;
};

}  // namespace widget
