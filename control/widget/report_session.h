#pragma once
// The report the control shows, owned in one place: the request it was
// opened with, its files (resolved once per opening), the loaded document,
// the first load and later reloads with the watch on the files, and the
// place the reader left the report at. Views are not told of these one by
// one: they follow documentChanged() and rebuild from document(), so a
// reload reaches every one of them.

#include <QObject>
#include <QTimer>

#include "control/engine/engine_error.h"
#include "control/engine/report_source.h"
#include "control/request/report_request.h"
#include "control/widget/place_memory.h"
#include "control/widget/reload_watch.h"
#include "control/widget/report_loader.h"

namespace widget {

class ReportSession : public QObject {
  Q_OBJECT
 public:
  explicit ReportSession(QObject* parent = nullptr);

  // Opens the report the parameter text names. Whatever was shown is
  // dropped at once (opening(), then documentChanged() or failed()).
  void open(const QString& parameterText);
  // Reads the files again. A shown report stays shown until its successor
  // is ready (documentChanged() with `reloaded`) or the reload fails
  // (reloadFailed()); without one the report is opened afresh. Nothing
  // happens while a first load runs or before anything was opened.
  void reload();
  // Stops the first load: failed() with Cancelled.
  void cancelLoad();
  // Stops a reload; the shown report stays.
  void cancelReload();
  // Drops the shown report when its data file lost the bytes it was read
  // from, failing with DataChanged. True when that happened.
  bool dropLostDocument();

  const QString& parameterText() const { return m_parameterText; }
  const control::ReportRequest& request() const { return m_request; }
  const engine::ReportSource& source() const { return m_source; }
  engine::MessageLanguage language() const { return m_language; }
  const SharedDocument& document() const { return m_document; }
  bool isLoading() const { return m_loader->isLoading(); }
  bool isReloading() const { return m_reloader->isLoading(); }
  // The data file as the shown report read it.
  const FileStamp& dataStamp() const { return m_dataStamp; }
  // The report's files that changed on disk since they were last read.
  QStringList changedFiles() const { return m_watch->changedFiles(); }
  ReloadWatch* watch() const { return m_watch; }

  // The place the reader left this report at; the view fills in where it
  // stands when it is saved.
  ViewerPlace& place() { return m_place; }
  const QString& placeKey() const { return m_placeKey; }
  void savePlace(const ViewerPlace& place);

 signals:
  // A new report is being opened; nothing is shown until it is ready.
  void opening();
  void loadProgress(qint64 done, qint64 total);
  // The one announcement every view follows: `document` is the report shown
  // from now on. `reloaded`: it replaces the same report read again.
  void documentChanged(widget::SharedDocument document, bool reloaded);
  // Nothing can be shown: why.
  void failed(const engine::EngineError& error);
  void reloadProgress(qint64 done, qint64 total);
  // The reload failed; the report shown before stays.
  void reloadFailed(const engine::EngineError& error);
  // A file of the shown report changed on disk.
  void filesChanged(const QStringList& files);
  // The shown report's order completed: pages that waited for it can paint.
  void pagesReady();

 private:
  void startLoad(ReportLoader* loader);
  void show(SharedDocument document, bool reloaded);
  void fail(const engine::EngineError& error);
  void watchOrder();

  QString m_parameterText;
  control::ReportRequest m_request;
  engine::ReportSource m_source;
  engine::EngineError m_sourceError;
  engine::MessageLanguage m_language = engine::MessageLanguage::English;
  SharedDocument m_document;
  ReportLoader* m_loader;
  ReportLoader* m_reloader;
  ReloadWatch* m_watch;
  FileStamp m_dataStamp;       // the files as the shown report read them
  FileStamp m_templateStamp;
  FileStamp m_loadDataStamp;   // the files as the load under way reads them
  FileStamp m_loadTemplateStamp;
  QString m_placeKey;
  ViewerPlace m_place;
  QTimer m_orderWatch;
};

}  // namespace widget
