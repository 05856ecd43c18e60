// Find: the box and its options on the tool bar, the search that runs
// behind them, the marks on the pages, the results list and what the
// status row says about them. All of it follows the shown report: a new one
// starts find over (showDocument()).
#include <QAction>
#include <QLineEdit>
#include <QLocale>

#include "control/widget/find_controller.h"
#include "control/widget/find_results_panel.h"
#include "control/report/page_find.h"
#include "control/report/page_locator.h"
#include "control/widget/page_view.h"
#include "control/widget/report_viewer_widget.h"
#include "control/widget/viewer_tool_bar.h"

namespace widget {

void ReportViewerWidget::setUpFind() {
  m_find = new FindController(this);
  connect(m_results, &FindResultsPanel::resultChosen, this, &ReportViewerWidget::showResult);
  connect(m_toolBar->action(ToolAction::FindResults), &QAction::toggled, this, [this](bool on) {
    m_results->setVisible(on);
    refreshResults();
  });
  connect(m_toolBar->action(ToolAction::WholeWord), &QAction::toggled, this, &ReportViewerWidget::findOptionsChanged);
  connect(m_toolBar->action(ToolAction::MatchCase), &QAction::toggled, this, &ReportViewerWidget::findOptionsChanged);
  connect(m_toolBar->action(ToolAction::FindNext), &QAction::triggered, this, [this] { startFind(true); });
  connect(m_toolBar->action(ToolAction::FindPrevious), &QAction::triggered, this, [this] { startFind(false); });
  connect(m_toolBar->action(ToolAction::Highlight), &QAction::toggled, this, &ReportViewerWidget::setHighlightAll);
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
  connect(m_find, &FindController::countProgressed, this, &ReportViewerWidget::showFindStatus);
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
}

void ReportViewerWidget::startFind(bool forward) {
  const QString text = m_toolBar->findBox()->text();
  if (!m_session->document() || text.isEmpty()) return;
  m_find->find(text, m_toolBar->action(ToolAction::MatchCase)->isChecked(), forward, m_view->currentPage(),
               m_toolBar->action(ToolAction::WholeWord)->isChecked());
  listResults();
}

void ReportViewerWidget::findOptionsChanged() {
  // A search in force (a match, a count, or the list open) is run again
  // under the new options, so that count, marks and list agree; otherwise
  // what the old options found is simply forgotten.
  const bool again = m_find->hasSearch() || m_find->isSearching() || !m_results->isHidden();
  m_find->reset();
  m_view->clearMatch();
  m_view->viewport()->update();
  m_cancelFind->setEnabled(false);
  setFindStatus(QString());
  m_results->clear();
  if (again && m_session->document() && !m_toolBar->findBox()->text().isEmpty()) startFind(true);
}

void ReportViewerWidget::listResults() {
  const QString text = m_toolBar->findBox()->text();
  const bool matchCase = m_toolBar->action(ToolAction::MatchCase)->isChecked();
  const bool wholeWord = m_toolBar->action(ToolAction::WholeWord)->isChecked();
  if (m_results->isHidden() || !m_session->document() || text.isEmpty()) return;
  if (m_results->isListing(m_session->document().get(), text, matchCase, wholeWord)) return;
  m_results->search(m_session->document(), text, matchCase, wholeWord);
}

void ReportViewerWidget::refreshResults() {
  m_results->clear();
  listResults();
}

void ReportViewerWidget::showResult(const FindResult& result) {
  if (!m_session->document()) return;
  FindMatch match;
  match.position = result.position;
  match.column = result.column;
  match.place = result.position >= 0 ? report::LocateRecord(*m_session->document(), result.position) : report::RecordPlace{result.page, -1};
  match.order = result.order;
  // A result found without painting its page is marked once its page paints.
  match.rect = result.rect.isEmpty()
                   ? report::HitRect(*m_session->document(), result.page, result.order, m_toolBar->findBox()->text(),
                                     m_toolBar->action(ToolAction::MatchCase)->isChecked() ? Qt::CaseSensitive
                                                                                            : Qt::CaseInsensitive,
                                     m_toolBar->action(ToolAction::WholeWord)->isChecked())
                   : result.rect;
  m_find->setCurrentMatch(m_toolBar->findBox()->text(), m_toolBar->action(ToolAction::MatchCase)->isChecked(),
                          m_toolBar->action(ToolAction::WholeWord)->isChecked(), match);
  m_view->showMatch(result.page, match.rect);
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
  // Numbers are grouped as the results list groups them.
  const QLocale numbers(QLocale::English);
  QString status = m_find->matchCount() >= 0
                       ? ViewerText(TextId::MatchOf, m_language)
                             .arg(numbers.toString(m_find->matchNumber()), numbers.toString(m_find->matchCount()))
                       : ViewerText(TextId::Found, m_language).arg(match.place.page + 1);
  if (match.wrapped)
    status += QStringLiteral(" (%1)").arg(ViewerText(match.forward ? TextId::Wrapped : TextId::WrappedToEnd, m_language));
  // Until every page is counted, say that counting goes on and how far.
  if (m_find->matchCount() < 0 && m_find->isCounting())
    status += QStringLiteral(" \u2014 %1").arg(ViewerText(TextId::CountingMatches, m_language).arg(m_find->countPercent()));
  setFindStatus(status);
}

void ReportViewerWidget::setHighlightAll(bool on) {
  if (on) {
    m_view->setPageMarks([this](int page) { return m_find->matchesOnPage(page); });
  } else {
    m_view->setPageMarks(nullptr);
  }
}

}  // namespace widget
