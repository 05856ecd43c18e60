/*
 * Shows what FindResultsSearch finds, as a three-column table under a status label. search clears
 * the old list and records the document, text and options, so that isListing can tell whether a
 * request is already shown, then starts the worker search. Each found batch is appended as rows
 * and the status is rewritten, and finished rewrites it once more. A row becoming current, being
 * clicked or being activated emits resultChosen with that row's result.
 */
#include "control/widget/find_results_panel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTreeView>

namespace widget {

void FindResultsModel::setLanguage(MessageLanguage language) {
  m_language = language;
  // Only the header texts depend on the language, so a header change is signalled instead of a
  // model reset.
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void FindResultsModel::clear() {
  beginResetModel();
  m_results.clear();
  endResetModel();
}

void FindResultsModel::append(const QList<FindResult>& batch) {
  if (batch.isEmpty()) return;
  // With 5 rows and a batch of 3, rows 5 to 7 are inserted; the empty check above avoids a range
  // whose last row lies before its first.
  beginInsertRows({}, int(m_results.size()), int(m_results.size() + batch.size() - 1));
  m_results.append(batch);
  endInsertRows();
}

int FindResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_results.size()); }
int FindResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant FindResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_results.size()) return {};
  const FindResult& result = m_results[index.row()];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case 0: return result.page + 1;
      // Pages and rows are shown from 1; a match outside any record (position -1) leaves the row
      // cell empty.
      case 1: return result.position >= 0 ? QVariant(result.position + 1) : QVariant();
      case 2: return result.context;
    }
  }
  if (role == Qt::ToolTipRole && index.column() == 2) return result.context;
  if (role == Qt::TextAlignmentRole && index.column() < 2) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case 0: return ViewerText(TextId::ResultPage, m_language);
    case 1: return ViewerText(TextId::ResultRow, m_language);
    case 2: return ViewerText(TextId::ResultText, m_language);
  }
  return {};
}

FindResultsPanel::FindResultsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("findResults"));
  m_search = new FindResultsSearch(this);
  m_model = new FindResultsModel(this);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("findResultsStatus"));
  m_status->setContentsMargins(6, 4, 6, 4);
  m_view = new QTreeView(this);
  m_view->setObjectName(QStringLiteral("findResultsList"));
  m_view->setRootIsDecorated(false);
  m_view->setUniformRowHeights(true);  // a hundred thousand rows stay cheap
  m_view->setAllColumnsShowFocus(true);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->setModel(m_model);
  m_view->header()->setStretchLastSection(true);
  m_view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_view->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_status);
  layout->addWidget(m_view, 1);
  setMinimumWidth(200);
  // The count labels the list for assistive technology.
  m_status->setBuddy(m_view);
  m_view->setAccessibleName(ViewerText(TextId::FindResultsList, m_language));

  connect(m_search, &FindResultsSearch::found, this, [this](const QList<FindResult>& batch) {
    m_model->append(batch);
    updateStatus();
  });
  connect(m_search, &FindResultsSearch::finished, this, &FindResultsPanel::updateStatus);
  // A click, or Enter and the arrow keys, shows the result.
  connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit resultChosen(m_model->result(index.row()));
  });
  connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit resultChosen(m_model->result(index.row()));
  });
  connect(m_view, &QTreeView::activated, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit resultChosen(m_model->result(index.row()));
  });
}

void FindResultsPanel::setLanguage(MessageLanguage language) {
  m_language = language;
  m_model->setLanguage(language);
  m_view->setAccessibleName(ViewerText(TextId::FindResultsList, language));
  updateStatus();
}

void FindResultsPanel::search(SharedDocument document, const QString& text, bool matchCase, bool wholeWord) {
  clear();
  if (!document || text.isEmpty()) return;
  // The raw pointer is only compared in isListing; the search holds the shared document.
  m_document = document.get();
  m_text = text;
  m_matchCase = matchCase;
  m_wholeWord = wholeWord;
  // m_listed is set before updateStatus, so the status shows "searching" at once.
  m_listed = true;
  m_search->start(std::move(document), text, matchCase, wholeWord);
  updateStatus();
}

void FindResultsPanel::clear() {
  m_search->cancel();
  m_model->clear();
  m_listed = false;
  m_document = nullptr;
  m_text.clear();
  updateStatus();
}

bool FindResultsPanel::isListing(const report::ReportDocument* document, const QString& text, bool matchCase,
                                 bool wholeWord) const {
  return m_listed && document == m_document && text == m_text && matchCase == m_matchCase && wholeWord == m_wholeWord;
}

QString FindResultsPanel::status() const { return m_status->text(); }

void FindResultsPanel::updateStatus() {
  if (!m_listed) {
    m_status->clear();
    m_view->setAccessibleDescription(QString());
    return;
  }
  // Counts are formatted in English whatever the message language, so 12345 shows as "12,345".
  const QLocale english(QLocale::English);
  const qint64 count = m_search->matchCount();
  QString text;
  if (m_search->isRunning()) {
    text = ViewerText(TextId::ResultsSearching, m_language).arg(english.toString(count));
  } else if (count > m_model->rowCount()) {
    text = ViewerText(TextId::ResultsCapped, m_language).arg(english.toString(count), english.toString(m_model->rowCount()));
  } else if (count == 0) {
    text = ViewerText(TextId::NotFound, m_language);
  } else {
    text = ViewerText(TextId::ResultsCount, m_language).arg(english.toString(count));
  }
  m_status->setText(text);
  m_view->setAccessibleDescription(text);
}

}  // namespace widget
