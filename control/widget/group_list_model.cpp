#include "control/widget/group_list_model.h"

#include <QLocale>

#include "control/report/report_outline.h"

namespace widget {

GroupListModel::GroupListModel(QObject* parent) : QAbstractTableModel(parent) {}

void GroupListModel::setDocument(SharedDocument document) {
  beginResetModel();
  m_document = std::move(document);
  endResetModel();
}

void GroupListModel::setHeaders(const QString& group, const QString& count) {
  m_groupHeader = group;
  m_countHeader = count;
  emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int GroupListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !m_document || !m_document->reportTemplate().hasGroup) return 0;
  return static_cast<int>(std::min<std::size_t>(m_document->index().groups.size(), INT_MAX));
}

int GroupListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant GroupListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int group = index.row();
  const qint64 count = m_document->index().groups[static_cast<std::size_t>(group)].count;
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == 0) return report::OutlineGroupName(*m_document, group);
      return QLocale(QLocale::English).toString(count);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
      return QStringLiteral("%1: %2").arg(report::OutlineGroupName(*m_document, group), QLocale(QLocale::English).toString(count));
    case Qt::TextAlignmentRole:
      return int(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    case kPageRole: return report::OutlineGroupPage(*m_document, group);
    default: return {};
  }
}

QVariant GroupListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return section == 0 ? m_groupHeader : m_countHeader;
}

}  // namespace widget
