// The place each report was left at: restored when it is opened again,
// kept as the reader moves (a moment after the last move, and when the
// control closes).
#include <QTimer>

#include "control/widget/page_view.h"
#include "control/widget/report_viewer_widget.h"

namespace widget {

void ReportViewerWidget::loadPlace() {
  m_placeKey = m_source.templatePath.isEmpty() ? QString() : PlaceKey(m_source.templatePath);
  m_place = LoadPlace(m_placeKey);
  if (!m_placeSave) {
    m_placeSave = new QTimer(this);
    m_placeSave->setSingleShot(true);
    m_placeSave->setInterval(500);
    connect(m_placeSave, &QTimer::timeout, this, &ReportViewerWidget::savePlace);
    connect(this, &ReportViewerWidget::pageChanged, m_placeSave, qOverload<>(&QTimer::start));
    connect(this, &ReportViewerWidget::zoomChanged, m_placeSave, qOverload<>(&QTimer::start));
  }
}

void ReportViewerWidget::restorePlace() {
  // The outline comes back as it was left with this report; a report never
  // seen keeps what the reader has now.
  if (m_place.hasView) m_outlineWanted = m_place.outlineVisible;
  if (m_place.hasView) {
    if (m_place.fitMode == FitMode::None) m_view->setZoom(m_place.zoom);
    else m_view->setFitMode(m_place.fitMode);
  }
  m_view->goToPage(PageToRestore(m_place, m_dataStamp.size, m_dataStamp.modifiedMs, m_view->pageCount()));
}

void ReportViewerWidget::savePlace() {
  if (m_placeSave) m_placeSave->stop();
  if (!m_document || m_placeKey.isEmpty() || m_state != QStringLiteral("report")) return;
  m_place.hasView = true;
  m_place.fitMode = m_view->fitMode();
  m_place.zoom = m_view->zoom();
  m_place.page = m_view->currentPage();
  m_place.dataSize = m_dataStamp.size;
  m_place.dataModifiedMs = m_dataStamp.modifiedMs;
  SavePlace(m_placeKey, m_place);
}

void ReportViewerWidget::rememberOutlineVisible(bool visible) {
  m_place.outlineVisible = visible;
  if (m_placeSave) m_placeSave->start();
}

}  // namespace widget
