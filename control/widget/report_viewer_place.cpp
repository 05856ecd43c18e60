// The place each report was left at: restored when it is opened again,
// kept as the reader moves (a moment after the last move, and when the
// control closes). The session holds it; the views say where they stand.
#include <QTimer>

#include "control/widget/page_view.h"
#include "control/widget/report_viewer_widget.h"

namespace widget {

void ReportViewerWidget::setUpPlace() {
  m_placeSave = new QTimer(this);
  m_placeSave->setSingleShot(true);
  m_placeSave->setInterval(500);
  connect(m_placeSave, &QTimer::timeout, this, &ReportViewerWidget::savePlace);
  connect(this, &ReportViewerWidget::pageChanged, m_placeSave, qOverload<>(&QTimer::start));
  connect(this, &ReportViewerWidget::zoomChanged, m_placeSave, qOverload<>(&QTimer::start));
}

void ReportViewerWidget::restorePlace() {
  // The outline comes back as it was left with this report; a report never
  // seen keeps what the reader has now.
  const ViewerPlace& place = m_session->place();
  if (place.hasView) {
    m_outlineWanted = place.outlineVisible;
    if (place.fitMode == FitMode::None) m_view->setZoom(place.zoom);
    else m_view->setFitMode(place.fitMode);
  }
  const FileStamp& data = m_session->dataStamp();
  m_view->goToPage(PageToRestore(place, data.size, data.modifiedMs, m_view->pageCount()));
}

void ReportViewerWidget::savePlace() {
  if (m_placeSave) m_placeSave->stop();
  if (!m_session->document() || m_state != QStringLiteral("report")) return;
  ViewerPlace place = m_session->place();
  place.fitMode = m_view->fitMode();
  place.zoom = m_view->zoom();
  place.page = m_view->currentPage();
  m_session->savePlace(place);
}

void ReportViewerWidget::rememberOutlineVisible(bool visible) {
  m_session->place().outlineVisible = visible;
  if (m_placeSave) m_placeSave->start();
}

}  // namespace widget
