// Reloading the report from its files: the watch that notices a change, the
// bar that offers a reload, and the swap that keeps the reader's page.
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>

#include "control/widget/find_controller.h"
#include "control/widget/message_panel.h"
#include "control/widget/page_view.h"
#include "control/widget/reload_bar.h"
#include "control/widget/report_viewer_widget.h"
#include "control/widget/row_selection_controller.h"
#include "control/widget/viewer_tool_bar.h"

namespace widget {

void ReportViewerWidget::setUpReload() {
  m_watch = new ReloadWatch(this);
  m_reloadBar = new ReloadBar(this);
  m_reloader = new ReportLoader(this);
  connect(m_watch, &ReloadWatch::filesChanged, this, [this](const QStringList& files) {
    // A change that took the shown report's bytes away leaves nothing to show.
    if (showDataChanged()) return;
    // Said once the report is on screen, and not over a reload under way,
    // which looks again when it ends.
    if (m_state == QStringLiteral("report") && !m_reloader->isLoading()) m_reloadBar->showChanged(files);
  });
  connect(m_view, &PageView::dataChanged, this, &ReportViewerWidget::showDataChanged, Qt::QueuedConnection);
  connect(m_reloadBar, &ReloadBar::reloadRequested, this, &ReportViewerWidget::reload);
  connect(m_reloadBar, &ReloadBar::cancelRequested, this, &ReportViewerWidget::cancelReload);
  connect(m_reloader, &ReportLoader::progressChanged, this, [this](qint64 done, qint64 total) {
    if (m_reloader->isLoading()) m_reloadBar->showBusy(done, total);
  });
  connect(m_reloader, &ReportLoader::loaded, this, &ReportViewerWidget::showReloaded);
  connect(m_reloader, &ReportLoader::failed, this, &ReportViewerWidget::showReloadFailed);
  connect(m_toolBar->action(ToolAction::Reload), &QAction::triggered, this, &ReportViewerWidget::reload);
  connect(m_message, &MessagePanel::retryRequested, this, &ReportViewerWidget::reload);
}

void ReportViewerWidget::watchFiles() {
  // Stamped before the files are read: a change while they are read shows too.
  m_reloadStamp = FileStamp::Of(m_source.dataPath);
  m_reloadTemplateStamp = FileStamp::Of(m_source.templatePath);
  m_watch->watch({m_source.templatePath, m_source.dataPath});
}

void ReportViewerWidget::reload() {
  if (m_parameterText.isEmpty() || m_state == QStringLiteral("loading")) return;
  // Without a report on screen there is nothing to keep: open afresh.
  if (m_state != QStringLiteral("report")) {
    openReport(m_parameterText);
    return;
  }
  watchFiles();
  m_reloadBar->showBusy(0, 0);
  m_reloader->start(m_request);
}

void ReportViewerWidget::cancelReload() {
  m_reloader->cancel();
  // The watch looks from the start of the cancelled reload; what changed
  // since the shown report was read is what the bar must name.
  QStringList changed;
  if (FileStamp::Of(m_source.templatePath) != m_templateStamp) changed.append(m_source.templatePath);
  if (FileStamp::Of(m_source.dataPath) != m_dataStamp) changed.append(m_source.dataPath);
  if (changed.isEmpty()) m_reloadBar->hide();
  else m_reloadBar->showChanged(changed);
}

void ReportViewerWidget::showReloaded(SharedDocument document) {
  const int page = m_view->currentPage();
  const FitMode fit = m_view->fitMode();
  const double zoom = m_view->zoom();
  const int down = m_view->verticalScrollBar()->value();
  const int across = m_view->horizontalScrollBar()->value();
  m_find->cancel();
  m_find->setDocument(nullptr);
  m_view->clearMatch();
  setFindStatus(QString());
  m_document = document;
  m_dataStamp = m_reloadStamp;
  m_templateStamp = m_reloadTemplateStamp;
  m_view->setDocument(document);
  if (fit == FitMode::None) m_view->setZoom(zoom);
  else m_view->setFitMode(fit);
  if (m_view->zoom() == zoom && page < m_view->pageCount()) {
    // Same page size and zoom: the very spot the reader was looking at.
    m_view->verticalScrollBar()->setValue(down);
    m_view->horizontalScrollBar()->setValue(across);
  } else {
    m_view->goToPage(std::min(page, m_view->pageCount() - 1));
  }
  m_find->setDocument(document);
  // The selection and the results list were of the old records.
  m_rows->setDocument(document, m_language);
  refreshResults();
  if (m_watch->changedFiles().isEmpty()) m_reloadBar->hide();
  else m_reloadBar->showChanged(m_watch->changedFiles());  // changed again while it was read
  updateZoomUi();
  updatePageUi();
  emit viewerStateChanged();  // the page count may differ
  emit reloaded();
}

bool ReportViewerWidget::showDataChanged() {
  if (m_state != QStringLiteral("report") || !m_document || m_document->dataIntact()) return false;
  // Nothing of the old report may be shown, found or copied any more; the
  // message's button reloads it as the file is now.
  const engine::EngineError error = engine::DataChangedError(*m_document);
  m_find->cancel();
  m_find->setDocument(nullptr);
  m_view->clearMatch();
  setFindStatus(QString());
  m_reloadBar->hide();
  showError(error);
  return true;
}

void ReportViewerWidget::showReloadFailed(const engine::EngineError& error) {
  m_reloadBar->showFailed(error);
  emit reloaded();
}

}  // namespace widget
