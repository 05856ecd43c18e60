#pragma once
// The list of find results beside the pages: page, row (the record's number
// in report order) and the text around each match, filled while the search
// runs, with the count above. Choosing a result asks for it to be shown.

#include <QAbstractTableModel>
#include <QWidget>

#include "control/widget/find_results_search.h"
#include "control/widget/viewer_texts.h"

class QLabel;
class QTreeView;

namespace widget {

class FindResultsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setLanguage(MessageLanguage language);
  void clear();
  void append(const QList<FindResult>& batch);
  const FindResult& result(int row) const { return m_results[row]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QList<FindResult> m_results;
  MessageLanguage m_language = MessageLanguage::English;
};

class FindResultsPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString status READ status)
 public:
  explicit FindResultsPanel(QWidget* parent = nullptr);

  void setLanguage(MessageLanguage language);
  // Lists the matches of a new search; the one before stops and goes.
  void search(SharedDocument document, const QString& text, bool matchCase, bool wholeWord);
  void clear();
  bool isSearching() const { return m_search->isRunning(); }
  // Whether the list is for this search already (running or done).
  bool isListing(const report::ReportDocument* document, const QString& text, bool matchCase, bool wholeWord) const;

  QString status() const;
  FindResultsModel* model() const { return m_model; }
  QTreeView* view() const { return m_view; }

 signals:
  void resultChosen(const widget::FindResult& result);

 private:
  void updateStatus();

  MessageLanguage m_language = MessageLanguage::English;
  FindResultsSearch* m_search;
  FindResultsModel* m_model;
  QLabel* m_status;
  QTreeView* m_view;
  const report::ReportDocument* m_document = nullptr;
  QString m_text;
  bool m_matchCase = false;
  bool m_wholeWord = false;
  bool m_listed = false;  // a search was started for the fields above
};

}  // namespace widget
