#include "control/widget/report_session.h"

#include "control/engine/report_opener.h"
#include "control/widget/viewer_texts.h"

namespace widget {

ReportSession::ReportSession(QObject* parent) : QObject(parent) {
  m_loader = new ReportLoader(this);
  m_reloader = new ReportLoader(this);
  m_watch = new ReloadWatch(this);
  connect(m_loader, &ReportLoader::progressChanged, this, &ReportSession::loadProgress);
  connect(m_loader, &ReportLoader::loaded, this, [this](SharedDocument document) { show(document, false); });
  connect(m_loader, &ReportLoader::failed, this, &ReportSession::fail);
  connect(m_reloader, &ReportLoader::progressChanged, this, [this](qint64 done, qint64 total) {
    if (m_reloader->isLoading()) emit reloadProgress(done, total);
  });
  connect(m_reloader, &ReportLoader::loaded, this, [this](SharedDocument document) { show(document, true); });
  connect(m_reloader, &ReportLoader::failed, this, &ReportSession::reloadFailed);
  connect(m_watch, &ReloadWatch::filesChanged, this, &ReportSession::filesChanged);
  // Polled rather than signalled: the order completes on worker threads,
  // and a page that waits for it only needs to know within a moment.
  m_orderWatch.setInterval(200);
  connect(&m_orderWatch, &QTimer::timeout, this, [this] {
    if (!m_document || m_document->waitForOrder(0)) {
      m_orderWatch.stop();
      if (m_document) emit pagesReady();
    }
  });
}

void ReportSession::open(const QString& parameterText) {
  m_reloader->cancel();
  m_orderWatch.stop();
  m_parameterText = parameterText;
  m_request = control::ParseReportRequest(parameterText);
  m_language = LanguageOfRoot(m_request.rootPath);
  m_source = engine::SourceFromRequest(m_request, &m_sourceError);
  m_placeKey = m_source.templatePath.isEmpty() ? QString() : PlaceKey(m_source.templatePath);
  m_place = LoadPlace(m_placeKey);
  m_document.reset();
  emit opening();
  startLoad(m_loader);
}

void ReportSession::reload() {
  if (m_parameterText.isEmpty() || m_loader->isLoading()) return;
  // Without a report on screen there is nothing to keep: open afresh.
  if (!m_document) {
    open(m_parameterText);
    return;
  }
  startLoad(m_reloader);
}

void ReportSession::startLoad(ReportLoader* loader) {
  // Stamped before the files are read: a change while they are read shows too.
  m_loadDataStamp = FileStamp::Of(m_source.dataPath);
  m_loadTemplateStamp = FileStamp::Of(m_source.templatePath);
  m_watch->watch({m_source.templatePath, m_source.dataPath});
  loader->start(m_source, m_sourceError);
}

void ReportSession::cancelLoad() {
  if (!m_loader->isLoading()) return;
  m_loader->cancel();
  fail({engine::EngineErrorKind::Cancelled, {}, {}});
}

void ReportSession::cancelReload() {
  m_reloader->cancel();
  // The watch looks from the start of the cancelled reload; what changed
  // since the shown report was read is what is left to say.
  QStringList changed;
  if (FileStamp::Of(m_source.templatePath) != m_templateStamp) changed.append(m_source.templatePath);
  if (FileStamp::Of(m_source.dataPath) != m_dataStamp) changed.append(m_source.dataPath);
  emit filesChanged(changed);
}

bool ReportSession::dropLostDocument() {
  if (!m_document || m_document->dataIntact()) return false;
  const engine::EngineError error = engine::DataChangedError(*m_document);
  m_reloader->cancel();
  fail(error);
  return true;
}

void ReportSession::show(SharedDocument document, bool reloaded) {
  m_document = std::move(document);
  m_dataStamp = m_loadDataStamp;
  m_templateStamp = m_loadTemplateStamp;
  emit documentChanged(m_document, reloaded);
  if (m_document && !m_document->waitForOrder(0)) m_orderWatch.start();
}

void ReportSession::fail(const engine::EngineError& error) {
  m_orderWatch.stop();
  m_document.reset();
  emit failed(error);
}

void ReportSession::savePlace(const ViewerPlace& place) {
  if (!m_document || m_placeKey.isEmpty()) return;
  m_place = place;
  m_place.hasView = true;
  m_place.dataSize = m_dataStamp.size;
  m_place.dataModifiedMs = m_dataStamp.modifiedMs;
  SavePlace(m_placeKey, m_place);
}

}  // namespace widget
