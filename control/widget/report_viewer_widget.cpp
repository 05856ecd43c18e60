#include "control/widget/report_viewer_widget.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QBoxLayout>
#include <cmath>

#include "control/widget/elided_label.h"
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
  m_statusRow = new QWidget(this);
  m_statusMessage = new ElidedLabel(m_statusRow);
  m_statusMessage->setObjectName(QStringLiteral("statusMessage"));
  m_statusMessage->setContentsMargins(6, 2, 6, 2);
  m_statusLine = new QLabel(m_statusRow);
  m_statusLine->setObjectName(QStringLiteral("statusLine"));
  m_statusLine->setContentsMargins(6, 2, 6, 2);
  m_statusLine->hide();
  auto* statusLayout = new QHBoxLayout(m_statusRow);
  statusLayout->setContentsMargins(0, 0, 0, 0);
  statusLayout->setSpacing(0);
  statusLayout->addWidget(m_statusMessage, 1);
  statusLayout->addWidget(m_statusLine);
  m_statusRow->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_toolBar);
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
  besidePages->setStretchFactor(1, 1);
  layout->addWidget(besidePages, 1);
  layout->addWidget(m_statusRow);

  // Always on the bar, usable only while a search runs: the bar's layout
  // does not jump when a search starts or ends.
  m_cancelFind = new QAction(style()->standardIcon(QStyle::SP_BrowserStop), QString(), m_toolBar);
  m_cancelFind->setObjectName(QStringLiteral("cancelFind"));
  m_toolBar->insertAction(m_toolBar->action(ToolAction::MatchCase), m_cancelFind);
  m_cancelFind->setEnabled(false);
  // Esc stops a search, or else clears the marks and the status.
  m_escape = new QAction(this);
  m_escape->setObjectName(QStringLiteral("escape"));
  m_escape->setShortcut(Qt::Key_Escape);
  m_escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Shortcuts work wherever the focus is inside the control, not only on the bar.
  for (const ToolSpec& tool : ToolTable())
    if (!tool.keys.isEmpty()) addAction(m_toolBar->action(tool.which));
  addAction(m_escape);

  m_loader = new ReportLoader(this);
  m_find = new FindController(this);
  m_rows = new RowSelectionController(m_view, m_toolBar, this);
  connect(m_rows, &RowSelectionController::statusMessage, this, &ReportViewerWidget::setFindStatus);
  connect(m_results, &FindResultsPanel::resultChosen, this, &ReportViewerWidget::showResult);
  connect(m_toolBar->action(ToolAction::FindResults), &QAction::toggled, this, [this](bool on) {
    m_results->setVisible(on);
    refreshResults();
  });
  connect(m_toolBar->action(ToolAction::WholeWord), &QAction::toggled, this, [this] {
    m_find->cancel();
    refreshResults();
  });
  connect(m_toolBar->action(ToolAction::MatchCase), &QAction::toggled, this, &ReportViewerWidget::refreshResults);

  connect(m_loader, &ReportLoader::progressChanged, m_progress, &LoadProgressPanel::setProgress);
  connect(m_loader, &ReportLoader::loaded, this, &ReportViewerWidget::showDocument);
  connect(m_loader, &ReportLoader::failed, this, &ReportViewerWidget::showError);
  connect(m_progress, &LoadProgressPanel::cancelRequested, this, &ReportViewerWidget::cancelLoad);

  connect(m_view, &PageView::currentPageChanged, this, &ReportViewerWidget::updatePageUi);
  connect(m_view, &PageView::zoomChanged, this, &ReportViewerWidget::updateZoomUi);
  connect(m_view, &PageView::zoomStepRequested, this, &ReportViewerWidget::zoomStep);
  connect(m_toolBar, &ViewerToolBar::pageRequested, m_view, &PageView::goToPage);
  connect(m_toolBar, &ViewerToolBar::zoomRequested, m_view, &PageView::setZoom);

  const auto on = [this](ToolAction which, auto slot) { connect(m_toolBar->action(which), &QAction::triggered, this, slot); };
  on(ToolAction::FirstPage, [this] { m_view->goToPage(0); });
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
  on(ToolAction::FindNext, [this] { startFind(true); });
  on(ToolAction::FindPrevious, [this] { startFind(false); });
  // Print and export run nested event loops, in which the host may destroy
  // this widget: they hold the document themselves and check before coming back.
  on(ToolAction::Print, [this] {
    const SharedDocument document = m_document;
    if (document) PrintWithDialog(this, *document, m_view->currentPage(), m_language);
  });
  on(ToolAction::Export, [this] {
    const QPointer<ReportViewerWidget> self(this);
    const engine::MessageLanguage language = m_language;
    const ExportOutcome outcome = ExportWithDialog(this, m_document, language, m_place.exportFolder);
    if (self && outcome.cancelled) setFindStatus(ViewerText(TextId::ExportCancelled, language));
    if (self && !outcome.written.isEmpty()) {
      QString status = ViewerText(TextId::Exported, language).arg(outcome.written);
      if (!outcome.note.isEmpty()) status += QStringLiteral(" \u2014 ") + outcome.note;
      setFindStatus(status);
      m_place.exportFolder = QFileInfo(outcome.written).absolutePath();
      savePlace();
    }
  });
  connect(m_toolBar->action(ToolAction::Highlight), &QAction::toggled, this, &ReportViewerWidget::setHighlightAll);
  connect(m_toolBar->action(ToolAction::MatchCase), &QAction::toggled, this, [this] { m_find->cancel(); });
  connect(m_cancelFind, &QAction::triggered, m_find, &FindController::cancel);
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
  connect(m_toolBar->findBox(), &QLineEdit::returnPressed, this, [this] { startFind(true); });
  connect(m_toolBar->findBox(), &QLineEdit::textChanged, this, [this] {
    m_results->clear();
    m_find->reset();
    m_view->clearMatch();
    setFindStatus(QString());
  });

  connect(m_find, &FindController::searchStarted, this, [this] {
    m_cancelFind->setEnabled(true);
    setFindStatus(ViewerText(TextId::Searching, m_language));
  });
  connect(m_find, &FindController::progressChanged, this, [this](qint64 done, qint64 total) {
    if (total > 0)
      setFindStatus(QStringLiteral("%1 %2%").arg(ViewerText(TextId::Searching, m_language)).arg(done * 100 / total));
  });
  connect(m_find, &FindController::found, this, &ReportViewerWidget::showFound);
  connect(m_find, &FindController::counted, this, &ReportViewerWidget::showFindStatus);
  connect(m_find, &FindController::notFound, this, [this] {
    m_cancelFind->setEnabled(false);
    m_view->clearMatch();
    setFindStatus(ViewerText(TextId::NotFound, m_language));
  });
  connect(m_find, &FindController::cancelled, this, [this] {
    m_cancelFind->setEnabled(false);
    setFindStatus(QString());
  });
  setHighlightAll(true);
  setUpPresentation();

  connect(m_toolBar->action(ToolAction::Outline), &QAction::toggled, this, &ReportViewerWidget::setOutlineVisible);
  connect(m_outline, &OutlinePanel::pageRequested, m_view, &PageView::goToPage);
  connect(m_view, &PageView::currentPageChanged, m_outline, &OutlinePanel::showCurrentPage);
}

ReportViewerWidget::~ReportViewerWidget() { savePlace(); }

void ReportViewerWidget::openReport(const QString& parameterText) {
  savePlace();  // the report shown until now keeps its place
  const control::ReportRequest request = control::ParseReportRequest(parameterText);
  m_parameterText = parameterText;
  m_request = request;
  m_reloader->cancel();
  m_reloadBar->hide();
  m_source = engine::SourceFromRequest(request, nullptr);
  loadPlace();
  watchFiles();
  m_find->setDocument(nullptr);
  m_results->clear();
  m_rows->setDocument(nullptr, m_language);
  m_view->setDocument(nullptr);
  m_outline->setDocument(nullptr);
  m_outline->hide();
  m_document.reset();
  applyOptions(request);
  m_toolBar->setReportActionsEnabled(false);
  m_toolBar->showPage(0, 0);
  m_progress->setProgress(0, 0);
  m_stack->setCurrentWidget(m_progress);
  setState(QStringLiteral("loading"));
  m_loader->start(request);
}

void ReportViewerWidget::applyOptions(const control::ReportRequest& request) {
  m_language = LanguageOfRoot(request.rootPath);
  m_toolBar->setLanguage(m_language);
  m_outline->setLanguage(m_language);
  m_progress->setLanguage(m_language);
  m_results->setLanguage(m_language);
  m_reloadBar->setLanguage(m_language);
  m_cancelFind->setToolTip(ViewerText(TextId::Cancel, m_language));
  m_cancelFind->setText(ViewerText(TextId::Cancel, m_language));
  if (QWidget* button = m_toolBar->widgetForAction(m_cancelFind)) {
    button->setAccessibleName(ViewerText(TextId::Cancel, m_language));
    button->setAccessibleDescription(ViewerText(TextId::StopSearchDescription, m_language));
  }
  m_toolBar->setVisible(request.toolbarAll);
  m_statusLine->setVisible(request.useStatusBar);
  updateStatusRow();
  setFrameShape(request.useOuterBorder ? QFrame::Box : QFrame::NoFrame);
  m_view->setBackground(request.backgroundColor);
  QPalette palette = m_stack->palette();
  palette.setColor(QPalette::Window, request.backgroundColor);
  // Messages stay readable on a dark background.
  palette.setColor(QPalette::WindowText, request.backgroundColor.lightness() < 128 ? Qt::white : Qt::black);
  m_stack->setPalette(palette);
  m_stack->setAutoFillBackground(true);
  m_initialMode = request.viewMode;
}

void ReportViewerWidget::setState(const QString& state) {
  m_state = state;
  emit viewerStateChanged();
}

void ReportViewerWidget::showDocument(SharedDocument document) {
  m_document = document;
  m_stack->setCurrentWidget(m_view);
  switch (m_initialMode) {
    case control::ViewMode::FitToFrame: m_view->setFitMode(FitMode::Frame); break;
    case control::ViewMode::FitToWidth: m_view->setFitMode(FitMode::Width); break;
    case control::ViewMode::Actual: m_view->setZoom(1.0); break;
  }
  m_view->setWaitingText(ViewerText(TextId::Loading, m_language));
  m_dataStamp = m_reloadStamp;
  m_templateStamp = m_reloadTemplateStamp;
  m_view->setDocument(document);
  restorePlace();
  m_find->setDocument(document);
  m_outline->setDocument(document);
  m_toolBar->setReportActionsEnabled(true);
  m_rows->setDocument(document, m_language);
  refreshResults();
  m_toolBar->action(ToolAction::Outline)->setChecked(m_outlineWanted);
  m_outline->setVisible(m_outlineWanted);
  m_outline->showCurrentPage(m_view->currentPage());
  updateZoomUi();
  updatePageUi();
  setState(QStringLiteral("report"));
  if (!m_watch->changedFiles().isEmpty()) m_reloadBar->showChanged(m_watch->changedFiles());
}

void ReportViewerWidget::showError(const engine::EngineError& error) {
  m_document.reset();
  m_message->showError(error, m_language);
  m_rows->setDocument(nullptr, m_language);
  m_stack->setCurrentWidget(m_message);
  m_toolBar->setReportActionsEnabled(false);
  m_outline->setDocument(nullptr);
  m_outline->hide();
  setState(QStringLiteral("message"));
}

void ReportViewerWidget::cancelLoad() {
  if (!m_loader->isLoading()) return;
  m_loader->cancel();
  showError({engine::EngineErrorKind::Cancelled, {}, {}});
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
  if (!m_document) {
    m_statusLine->clear();
    return;
  }
  m_statusLine->setText(QStringLiteral("%1    %2%    %3")
                            .arg(ViewerText(TextId::PageOfPages, m_language)
                                     .arg(m_view->currentPage() + 1)
                                     .arg(m_view->pageCount()))
                            .arg(std::lround(m_view->zoom() * 100))
                            .arg(ViewerText(TextId::RecordCount, m_language)
                                     .arg(QLocale(QLocale::English).toString(m_document->recordCount()))));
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
  if (at.x() >= 0) m_view->setZoomAround(next, at);
  else m_view->setZoom(next);
  updateZoomUi();
}

void ReportViewerWidget::startFind(bool forward) {
  const QString text = m_toolBar->findBox()->text();
  if (!m_document || text.isEmpty()) return;
  m_find->find(text, m_toolBar->action(ToolAction::MatchCase)->isChecked(), forward, m_view->currentPage(),
               m_toolBar->action(ToolAction::WholeWord)->isChecked());
  listResults();
}

void ReportViewerWidget::listResults() {
  const QString text = m_toolBar->findBox()->text();
  const bool matchCase = m_toolBar->action(ToolAction::MatchCase)->isChecked();
  const bool wholeWord = m_toolBar->action(ToolAction::WholeWord)->isChecked();
  if (m_results->isHidden() || !m_document || text.isEmpty()) return;
  if (m_results->isListing(m_document.get(), text, matchCase, wholeWord)) return;
  m_results->search(m_document, text, matchCase, wholeWord);
}

void ReportViewerWidget::refreshResults() {
  m_results->clear();
  listResults();
}

void ReportViewerWidget::showResult(const FindResult& result) {
  if (!m_document) return;
  FindMatch match;
  match.position = result.position;
  match.column = result.column;
  match.place = result.position >= 0 ? LocateRecord(*m_document, result.position) : RecordPlace{result.page, -1};
  match.order = result.order;
  match.rect = result.rect;
  m_find->setCurrentMatch(m_toolBar->findBox()->text(), m_toolBar->action(ToolAction::MatchCase)->isChecked(),
                          m_toolBar->action(ToolAction::WholeWord)->isChecked(), match);
  m_view->showMatch(result.page, result.rect);
  showFindStatus();
}

void ReportViewerWidget::showFound(const FindMatch& match) {
  m_cancelFind->setEnabled(false);
  m_view->showMatch(match.place.page, match.rect);
  showFindStatus();
}

void ReportViewerWidget::showFindStatus() {
  const FindMatch& match = m_find->lastMatch();
  if (!match.found()) return;
  // "Match k of n" once the report's matches are counted; the page until then.
  QString status = m_find->matchCount() >= 0
                       ? ViewerText(TextId::MatchOf, m_language).arg(m_find->matchNumber()).arg(m_find->matchCount())
                       : ViewerText(TextId::Found, m_language).arg(match.place.page + 1);
  if (match.wrapped)
    status += QStringLiteral(" (%1)").arg(ViewerText(match.forward ? TextId::Wrapped : TextId::WrappedToEnd, m_language));
  setFindStatus(status);
}

void ReportViewerWidget::setFindStatus(const QString& text) {
  m_statusMessage->setFullText(text);
  updateStatusRow();
  emit findFinished();
}

void ReportViewerWidget::updateStatusRow() {
  m_statusRow->setVisible(!m_statusLine->isHidden() || !m_statusMessage->fullText().isEmpty());
}

void ReportViewerWidget::setHighlightAll(bool on) {
  if (on) {
    m_view->setPageMarks([this](int page) { return m_find->matchesOnPage(page); });
  } else {
    m_view->setPageMarks(nullptr);
  }
}

void ReportViewerWidget::setOutlineVisible(bool visible) {
  m_outline->setVisible(visible && m_document);
  m_toolBar->action(ToolAction::Outline)->setChecked(visible);
  if (visible == m_outlineWanted) return;
  m_outlineWanted = visible;
  rememberOutlineVisible(visible);
  emit outlineVisibleChanged(visible);
}

int ReportViewerWidget::currentPage() const { return m_document ? m_view->currentPage() + 1 : 0; }
int ReportViewerWidget::pageCount() const { return m_view->pageCount(); }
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
  return m_language == engine::MessageLanguage::Korean ? QStringLiteral("ko") : QStringLiteral("en");
}
qlonglong ReportViewerWidget::findPosition() const { return m_find->lastMatch().position; }
QString ReportViewerWidget::findStatus() const { return m_statusMessage->fullText(); }
bool ReportViewerWidget::isSearching() const { return m_find->isSearching(); }

}  // namespace widget
