/*
 * Builds the report viewer control and keeps its screen in step with the session. The constructor
 * lays out the tool bar, the reload bar, a splitter holding the outline, the page stack and the
 * results list, and the status row, then wires the session's signals to the views. The session
 * drives a state string: opening clears every view and shows progress ("loading"), documentChanged
 * shows the pages ("report"), and failed shows the message ("message"). showDocument resets find
 * and selection for the new document. On a reload it keeps the reader's spot; on a fresh open it
 * applies the start mode and the saved place. Page and zoom changes pass through updatePageUi and
 * updateZoomUi to the tool bar, the status line and the pageChanged and zoomChanged signals.
 */
#include "control/widget/report_viewer_widget.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QBoxLayout>
#include <algorithm>
#include <cmath>

#include "control/widget/find_controller.h"
#include "control/widget/find_results_panel.h"
#include "control/widget/load_progress_panel.h"
#include "control/widget/message_panel.h"
#include "control/widget/outline_panel.h"
#include "control/widget/page_view.h"
#include "control/widget/reload_bar.h"
#include "control/widget/report_export_action.h"
#include "control/widget/report_printing.h"
#include "control/widget/row_selection_controller.h"
#include "control/widget/status_row.h"
#include "control/widget/viewer_tool_bar.h"

namespace widget {

ReportViewerWidget::ReportViewerWidget(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("reportViewer"));
  setFrameShape(QFrame::NoFrame);

  m_toolBar = new ViewerToolBar(this);
  m_stack = new QStackedWidget(this);
  m_empty = new QWidget(m_stack);
  m_progress = new LoadProgressPanel(m_stack);
  m_message = new MessagePanel(m_stack);
  m_view = new PageView(m_stack);
  m_view->setObjectName(QStringLiteral("pageView"));
  m_view->setFrameShape(QFrame::NoFrame);
  m_stack->addWidget(m_empty);
  m_stack->addWidget(m_progress);
  m_stack->addWidget(m_message);
  m_stack->addWidget(m_view);
  // The status row under the pages: what find, export and print have to say
  // (elided, never widening anything), and the page, zoom and record count
  // where the host asked for a status bar.
  m_statusRow = new StatusRow(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_toolBar);
  // The session must exist before setUpReload connects to it. setUpReload also creates
  // m_reloadBar, so it has to run before the bar is added, which puts the bar between the tool bar
  // and the pages.
  m_session = new ReportSession(this);
  setUpReload();
  layout->addWidget(m_reloadBar);
  // The outline panel at the left of the pages and the find results list at
  // their right, each hidden until asked for.
  m_outline = new OutlinePanel(this);
  m_outline->hide();
  m_results = new FindResultsPanel(this);
  m_results->hide();
  auto* besidePages = new QSplitter(Qt::Horizontal, this);
  besidePages->setObjectName(QStringLiteral("outlineSplitter"));
  besidePages->setChildrenCollapsible(false);
  besidePages->addWidget(m_outline);
  besidePages->addWidget(m_stack);
  besidePages->addWidget(m_results);
  // Index 1 is m_stack, so only the pages take extra width when the splitter grows.
  besidePages->setStretchFactor(1, 1);
  layout->addWidget(besidePages, 1);
  layout->addWidget(m_statusRow);

  // Assigned before setUpFind, whose lambdas enable and disable the cancel action.
  m_cancelFind = m_toolBar->action(ToolAction::CancelFind);
  m_escape = m_toolBar->action(ToolAction::Escape);
  // Shortcuts work wherever the focus is inside the control, not only on the bar.
  for (const ToolSpec& tool : ToolTable())
    if (!ToolShortcuts(tool).isEmpty()) addAction(m_toolBar->action(tool.which));

  // Creates m_find, which the cancel and Escape connections below need, so it must stay above
  // them.
  setUpFind();
  m_rows = new RowSelectionController(m_view, m_toolBar, this);
  connect(m_rows, &RowSelectionController::statusMessage, this, &ReportViewerWidget::setFindStatus);

  connect(m_session, &ReportSession::opening, this, &ReportViewerWidget::showOpening);
  connect(m_session, &ReportSession::loadProgress, m_progress, &LoadProgressPanel::setProgress);
  connect(m_session, &ReportSession::documentChanged, this, &ReportViewerWidget::showDocument);
  connect(m_session, &ReportSession::failed, this, &ReportViewerWidget::showError);
  connect(m_session, &ReportSession::pagesReady, this, [this] {
    m_view->viewport()->update();
    m_outline->update();
  });
  connect(m_progress, &LoadProgressPanel::cancelRequested, m_session, &ReportSession::cancelLoad);

  connect(m_view, &PageView::currentPageChanged, this, &ReportViewerWidget::updatePageUi);
  connect(m_view, &PageView::zoomChanged, this, &ReportViewerWidget::updateZoomUi);
  connect(m_view, &PageView::zoomStepRequested, this, &ReportViewerWidget::zoomStep);
  connect(m_toolBar, &ViewerToolBar::pageRequested, m_view, &PageView::goToPage);
  connect(m_toolBar, &ViewerToolBar::zoomRequested, m_view, &PageView::setZoom);

  // The widget is the context of each connection, so the connections end with it.
  const auto on = [this](ToolAction which, auto slot) { connect(m_toolBar->action(which), &QAction::triggered, this, slot); };
  on(ToolAction::FirstPage, [this] { m_view->goToPage(0); });
  // Steps a whole row at a time: with two pages per row, a click from page index 4 asks for index
  // 2.
  on(ToolAction::PreviousPage, [this] { m_view->goToPage(m_view->currentPage() - m_view->pagesPerRow()); });
  on(ToolAction::NextPage, [this] { m_view->goToPage(m_view->currentPage() + m_view->pagesPerRow()); });
  on(ToolAction::LastPage, [this] { m_view->goToPage(m_view->pageCount() - 1); });
  on(ToolAction::ZoomIn, [this] { zoomStep(+1); });
  on(ToolAction::ZoomOut, [this] { zoomStep(-1); });
  on(ToolAction::ActualSize, [this] {
    m_view->setZoom(1.0);
    updateZoomUi();
  });
  on(ToolAction::FitToFrame, [this] {
    m_view->setFitMode(FitMode::Frame);
    updateZoomUi();  // also when the zoom stayed: the check marks follow the mode
  });
  on(ToolAction::FitWidth, [this] {
    m_view->setFitMode(FitMode::Width);
    updateZoomUi();
  });
  // Print and export run nested event loops, in which the host may destroy
  // this widget: they hold the document themselves and check before coming back.
  on(ToolAction::Print, [this] {
    const SharedDocument document = m_session->document();
    if (document) PrintWithDialog(this, *document, m_view->currentPage(), m_language);
  });
  on(ToolAction::Export, [this] {
    // Becomes null if the host destroys the widget during the dialog; every later use of members
    // is guarded by it.
    const QPointer<ReportViewerWidget> self(this);
    const engine::MessageLanguage language = m_language;
    const ExportOutcome outcome = ExportWithDialog(this, m_session->document(), language, m_session->place().exportFolder);
    if (self && outcome.cancelled) setFindStatus(ViewerText(TextId::ExportCancelled, language));
    if (self && !outcome.written.isEmpty()) {
      QString status = ViewerText(TextId::Exported, language).arg(outcome.written);
      if (!outcome.note.isEmpty()) status += QStringLiteral(" \u2014 ") + outcome.note;
      setFindStatus(status);
      // The folder of the written file becomes the next export's starting folder and is saved with
      // the place at once.
      m_session->place().exportFolder = QFileInfo(outcome.written).absolutePath();
      savePlace();
    }
  });
  connect(m_cancelFind, &QAction::triggered, m_find, &FindController::cancel);
  // Escape does one thing per press: it stops a running search, or else leaves full screen, and
  // only then clears the match and the status.
  connect(m_escape, &QAction::triggered, this, [this] {
    if (m_find->isSearching()) {
      m_find->cancel();
      return;
    }
    if (leaveFullScreen()) return;
    m_find->reset();
    m_view->clearMatch();
    setFindStatus(QString());
  });
  setUpPresentation();
  setUpPlace();

  connect(m_toolBar->action(ToolAction::Outline), &QAction::toggled, this, &ReportViewerWidget::setOutlineVisible);
  connect(m_outline, &OutlinePanel::pageRequested, m_view, &PageView::goToPage);
  connect(m_view, &PageView::currentPageChanged, m_outline, &OutlinePanel::showCurrentPage);
}

ReportViewerWidget::~ReportViewerWidget() { savePlace(); }

void ReportViewerWidget::openReport(const QString& parameterText) {
  // Must come before open(), which drops the shown document; savePlace does nothing without one.
  savePlace();  // the report shown until now keeps its place
  m_session->open(parameterText);
}

void ReportViewerWidget::showOpening() {
  clearViews();
  applyOptions(m_session->request());
  m_progress->setProgress(0, 0);
  m_stack->setCurrentWidget(m_progress);
  setState(QStringLiteral("loading"));
}

void ReportViewerWidget::applyOptions(const control::ReportRequest& request) {
  // Taken from the session, which resolved it on opening, rather than from the request.
  m_language = m_session->language();
  m_toolBar->setLanguage(m_language);
  m_outline->setLanguage(m_language);
  m_progress->setLanguage(m_language);
  m_results->setLanguage(m_language);
  m_reloadBar->setLanguage(m_language);
  m_toolBar->setVisible(request.toolbarAll);
  m_statusRow->setLineShown(request.useStatusBar);
  setFrameShape(request.useOuterBorder ? QFrame::Box : QFrame::NoFrame);
  m_view->setBackground(request.backgroundColor);
  QPalette palette = m_stack->palette();
  palette.setColor(QPalette::Window, request.backgroundColor);
  // Messages stay readable on a dark background.
  palette.setColor(QPalette::WindowText, request.backgroundColor.lightness() < 128 ? Qt::white : Qt::black);
  m_stack->setPalette(palette);
  m_stack->setAutoFillBackground(true);
  // Used only when a report is first shown, not on a reload.
  m_initialMode = request.viewMode;
}

void ReportViewerWidget::setState(const QString& state) {
  m_state = state;
  m_statusRow->setReserved(state == QStringLiteral("report"));
  emit viewerStateChanged();
}

// The view's position is read before the new document is set, while it still describes the old
// report.
void ReportViewerWidget::showDocument(SharedDocument document, bool replaced) {
  // Where the reader stands in the report it replaces, kept on a reload.
  const int page = m_view->currentPage();
  const FitMode fit = m_view->fitMode();
  const double zoom = m_view->zoom();
  const int down = m_view->verticalScrollBar()->value();
  const int across = m_view->horizontalScrollBar()->value();
  // Nothing of the old report outlives it: matches, marks, the count, the
  // selection and the results list were of its records.
  m_find->setDocument(document);
  m_view->clearMatch();
  m_cancelFind->setEnabled(false);
  setFindStatus(QString());
  m_stack->setCurrentWidget(m_view);
  m_view->setWaitingText(ViewerText(TextId::Loading, m_language));
  m_view->setDocument(document);
  // `replaced` is true for a reload of the same report.
  if (replaced) {
    if (fit == FitMode::None) m_view->setZoom(zoom);
    else m_view->setFitMode(fit);
    // Scroll values are reused only if the zoom came out the same and the old page still exists.
    // Otherwise the page is clamped: index 9 in a report of 5 pages goes to index 4.
    if (m_view->zoom() == zoom && page < m_view->pageCount()) {
      // Same page size and zoom: the very spot the reader was looking at.
      m_view->verticalScrollBar()->setValue(down);
      m_view->horizontalScrollBar()->setValue(across);
    } else {
      m_view->goToPage(std::min(page, m_view->pageCount() - 1));
    }
  } else {
    // A mode other than these three keeps the zoom the view already has.
    switch (m_initialMode) {
      case control::ViewMode::FitToFrame: m_view->setFitMode(FitMode::Frame); break;
      case control::ViewMode::FitToWidth: m_view->setFitMode(FitMode::Width); break;
      case control::ViewMode::Actual: m_view->setZoom(1.0); break;
    }
    // The saved place may override the start mode with this report's own zoom or fit.
    restorePlace();
  }
  // The bar's report tools first: the selection then sets its own.
  m_toolBar->setReportActionsEnabled(true);
  m_outline->setDocument(document);
  m_rows->setDocument(document, m_language);
  refreshResults();
  // restorePlace may have changed m_outlineWanted. Checking the action calls setOutlineVisible,
  // which returns early when nothing changed.
  m_toolBar->action(ToolAction::Outline)->setChecked(m_outlineWanted);
  m_outline->setVisible(m_outlineWanted);
  m_outline->showCurrentPage(m_view->currentPage());
  updateZoomUi();
  updatePageUi();
  setState(QStringLiteral("report"));  // the page count may differ
  // Files can change while being read; the bar shows those changes at once.
  const QStringList changed = m_session->changedFiles();
  if (changed.isEmpty()) m_reloadBar->hide();
  else m_reloadBar->showChanged(changed);  // changed again while it was read
  // Announced only for reloads; a failed reload announces it too, through showReloadFailed.
  if (replaced) emit reloaded();
}

// Shared by opening and failure, so that nothing of the old report stays visible or searchable.
void ReportViewerWidget::clearViews() {
  m_find->setDocument(nullptr);
  m_view->clearMatch();
  m_cancelFind->setEnabled(false);
  setFindStatus(QString());
  m_results->clear();
  m_rows->setDocument(nullptr, m_language);
  m_view->setDocument(nullptr);
  m_outline->setDocument(nullptr);
  m_outline->hide();
  m_reloadBar->hide();
  m_toolBar->setReportActionsEnabled(false);
  m_toolBar->showPage(0, 0);
  updateStatusLine();
}

void ReportViewerWidget::showError(const engine::EngineError& error) {
  clearViews();
  m_message->showError(error, m_language);
  m_stack->setCurrentWidget(m_message);
  setState(QStringLiteral("message"));
}

void ReportViewerWidget::updatePageUi() {
  m_toolBar->showPage(m_view->currentPage(), m_view->pageCount());
  updateStatusLine();
  emit pageChanged();
}

void ReportViewerWidget::updateZoomUi() {
  m_toolBar->showZoom(m_view->zoom());
  m_toolBar->action(ToolAction::FitToFrame)->setChecked(m_view->fitMode() == FitMode::Frame);
  m_toolBar->action(ToolAction::FitWidth)->setChecked(m_view->fitMode() == FitMode::Width);
  updateStatusLine();
  emit zoomChanged();
}

void ReportViewerWidget::updateStatusLine() {
  if (!m_session->document()) {
    m_statusRow->setLine(QString());
    return;
  }
  // For example, page index 2 of 12 at zoom 1.25 passes 3, 12 and 125. The record count is grouped
  // in English, so 12345 becomes "12,345".
  m_statusRow->setLine(QStringLiteral("%1    %2%    %3")
                            .arg(ViewerText(TextId::PageOfPages, m_language)
                                     .arg(m_view->currentPage() + 1)
                                     .arg(m_view->pageCount()))
                            .arg(std::lround(m_view->zoom() * 100))
                            .arg(ViewerText(TextId::RecordCount, m_language)
                                     .arg(QLocale(QLocale::English).toString(m_session->document()->recordCount()))));
}

void ReportViewerWidget::zoomStep(int direction, QPoint at) {
  const double zoom = m_view->zoom();
  // A fitted zoom just below a step (74.6 %) goes on to the step after it:
  // every click must change the size visibly.
  const double visible = 1.04;
  const QList<double>& steps = ViewerToolBar::zoomSteps();
  double next = zoom;
  if (direction > 0) {
    next = steps.last();
    for (double step : steps)
      if (step > zoom * visible) {
        next = step;
        break;
      }
  } else {
    next = steps.first();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
      if (*it < zoom / visible) {
        next = *it;
        break;
      }
  }
  // A negative x means the caller gave no point to zoom around.
  if (at.x() >= 0) m_view->setZoomAround(next, at);
  else m_view->setZoom(next);
  updateZoomUi();
}

void ReportViewerWidget::setFindStatus(const QString& text) {
  m_statusRow->setMessage(text);
  // Emitted for every status message, including export, selection and cleared text, not only find
  // results.
  emit findFinished();
}

void ReportViewerWidget::setOutlineVisible(bool visible) {
  // The panel appears only with a document, but the wish and the check mark are kept without one.
  m_outline->setVisible(visible && m_session->document());
  m_toolBar->action(ToolAction::Outline)->setChecked(visible);
  // Only a real change is saved and announced.
  if (visible == m_outlineWanted) return;
  m_outlineWanted = visible;
  rememberOutlineVisible(visible);
  emit outlineVisibleChanged(visible);
}

// One-based for callers; 0 when no report is shown.
int ReportViewerWidget::currentPage() const { return m_session->document() ? m_view->currentPage() + 1 : 0; }
int ReportViewerWidget::pageCount() const { return m_view->pageCount(); }
// Rounded to the nearest percent: a zoom of 0.746 gives 75.
int ReportViewerWidget::zoomPercent() const { return static_cast<int>(std::lround(m_view->zoom() * 100)); }

QString ReportViewerWidget::fitModeName() const {
  switch (m_view->fitMode()) {
    case FitMode::Frame: return QStringLiteral("frame");
    case FitMode::Width: return QStringLiteral("width");
    case FitMode::None: break;
  }
  return QStringLiteral("none");
}

QString ReportViewerWidget::messageText() const { return m_state == QStringLiteral("message") ? m_message->text() : QString(); }
QString ReportViewerWidget::languageName() const {
  // Any language other than Korean is reported as "en".
  return m_language == engine::MessageLanguage::Korean ? QStringLiteral("ko") : QStringLiteral("en");
}
qlonglong ReportViewerWidget::findPosition() const { return m_find->lastMatch().position; }
QString ReportViewerWidget::findStatus() const { return m_statusRow->message(); }
bool ReportViewerWidget::isSearching() const { return m_find->isSearching(); }

}  // namespace widget
