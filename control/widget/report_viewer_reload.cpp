// Reloading the report from its files: the bar that says they changed on
// disk and offers a reload, and what a change that took the shown report's
// bytes away leaves on screen. The session reads the files; the new report
// reaches the views as any shown report does (showDocument()).
#include <QAction>

#include "control/widget/message_panel.h"
#include "control/widget/page_view.h"
#include "control/widget/reload_bar.h"
#include "control/widget/report_viewer_widget.h"
#include "control/widget/viewer_tool_bar.h"

namespace widget {

void ReportViewerWidget::setUpReload() {
  m_reloadBar = new ReloadBar(this);
  connect(m_session, &ReportSession::filesChanged, this, &ReportViewerWidget::showFilesChanged);
  connect(m_view, &PageView::dataChanged, this, &ReportViewerWidget::showDataChanged, Qt::QueuedConnection);
  connect(m_reloadBar, &ReloadBar::reloadRequested, this, &ReportViewerWidget::reload);
  connect(m_reloadBar, &ReloadBar::cancelRequested, this, &ReportViewerWidget::cancelReload);
  connect(m_session, &ReportSession::reloadProgress, m_reloadBar, &ReloadBar::showBusy);
  connect(m_session, &ReportSession::reloadFailed, this, &ReportViewerWidget::showReloadFailed);
  connect(m_toolBar->action(ToolAction::Reload), &QAction::triggered, this, &ReportViewerWidget::reload);
  connect(m_message, &MessagePanel::retryRequested, this, &ReportViewerWidget::reload);
}

void ReportViewerWidget::reload() { m_session->reload(); }

void ReportViewerWidget::showFilesChanged(const QStringList& files) {
  // A change that took the shown report's bytes away leaves nothing to show.
  if (showDataChanged()) return;
  if (files.isEmpty()) {
    if (!m_session->isReloading()) m_reloadBar->hide();
    return;
  }
  // Said once the report is on screen, and not over a reload under way,
  // which looks again when it ends.
  if (m_state == QStringLiteral("report") && !m_session->isReloading()) m_reloadBar->showChanged(files);
}

void ReportViewerWidget::cancelReload() { m_session->cancelReload(); }

bool ReportViewerWidget::showDataChanged() {
  // Nothing of the old report may be shown, found or copied any more; the
  // message's button reloads it as the file is now.
  return m_state == QStringLiteral("report") && m_session->dropLostDocument();
}

void ReportViewerWidget::showReloadFailed(const engine::EngineError& error) {
  m_reloadBar->showFailed(error);
  emit reloaded();
}

}  // namespace widget
