/*
 * Serves the groups of a shared report document as a flat two-column table: the group's name in
 * column 0 and its record count in column 1. It also maps a page back to the group row that page
 * shows. setDocument resets the whole model. Rows exist only while a document is set and its
 * template has groups. Each call to data() looks up names, counts and header pages from the
 * document anew.
 */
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
  // A missing document or an ungrouped template gives zero rows, and groupOfPage relies on that
  // zero before it touches m_document.
  if (parent.isValid() || !m_document || !m_document->reportTemplate().hasGroup) return 0;
  // Clamped because Qt row counts are int.
  return static_cast<int>(std::min<std::size_t>(m_document->index().groups.size(), INT_MAX));
}

int GroupListModel::groupOfPage(int page, int preferred) const {
  const int groups = rowCount();
  if (groups == 0 || page < 0 || page >= m_document->pageCount()) return -1;
  const report::PageLayout& layout = m_document->layout();
  const qint64 first = layout.pageFirstLine(page);
  const qint64 end = layout.pageEndLine(page);
  if (preferred >= 0 && preferred < groups) {
    const qint64 start = layout.groupHeaderLine(preferred);
    // A group runs from its header line to the next group's header line. The last group ends
    // before the totals line when the template has one.
    const qint64 tableEnd = layout.lineCount() - (m_document->reportTemplate().hasTotals ? 1 : 0);
    const qint64 next = preferred + 1 < groups ? layout.groupHeaderLine(preferred + 1) : tableEnd;
    if (start < end && next > first) return preferred;
  }
  // Otherwise a group carried over onto this page wins, and after it the group of the page's first
  // line.
  if (const int continued = layout.continuedGroup(page); continued >= 0) return continued;
  if (first < end) return layout.lineAt(first).group;
  return -1;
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
      return QStringLiteral("%1: %2").arg(report::OutlineGroupName(*m_document, group), QLocale(QLocale::English).toString(count));
    // A screen reader reads a row cell by cell: each cell says its own part.
    case Qt::AccessibleTextRole: return data(index, Qt::DisplayRole);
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
