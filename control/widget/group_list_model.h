#pragma once
// The groups of a grouped report as a two-column table for the outline
// panel: the group's name and its record count. Names and pages are read
// from the document when a view asks for a row, so a report of a hundred
// thousand groups costs no more to show than one of ten.

#include <QAbstractTableModel>

#include "control/widget/report_loader.h"

namespace widget {

class GroupListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The 0-based page of the group's header.
  static constexpr int kPageRole = Qt::UserRole + 1;

  explicit GroupListModel(QObject* parent = nullptr);

  void setDocument(SharedDocument document);
  void setHeaders(const QString& group, const QString& count);
  // The row of the group `page` shows: `preferred` when the page shows part
  // of it (a group chosen in the list stays chosen), else the first one
  // there; -1 when it shows none.
  int groupOfPage(int page, int preferred = -1) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  SharedDocument m_document;
  QString m_groupHeader;
  QString m_countHeader;
};

}  // namespace widget
