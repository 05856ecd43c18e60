#include "control/widget/outline_panel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "control/widget/group_list_model.h"
#include "control/widget/page_thumbnails.h"

namespace widget {
namespace {

// The row a list marks as the page shown; -1 without one.
int MarkedRow(const QAbstractItemView* list) { return list->selectionModel()->selectedIndexes().value(0).row(); }

// Marks `index` in `list`. Only a list with the keyboard focus moves its
// current item: a current item claims the focus to assistive technology, and
// a list in the background (or hidden) must not take it from the pages.
void MarkRow(QAbstractItemView* list, const QModelIndex& index) {
  const auto flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  if (list->hasFocus()) {
    list->selectionModel()->setCurrentIndex(index, flags);
    return;
  }
  list->selectionModel()->select(index, flags);
  if (list->currentIndex().isValid())
    list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

}  // namespace

OutlinePanel::OutlinePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("outlinePanel"));
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("outlineTabs"));
  m_tabs->setDocumentMode(true);

  m_groupModel = new GroupListModel(this);
  m_groups = new QTreeView(m_tabs);
  m_groups->setObjectName(QStringLiteral("outlineGroups"));
  m_groups->setModel(m_groupModel);
  m_groups->setRootIsDecorated(false);
  m_groups->setUniformRowHeights(true);
  m_groups->setAllColumnsShowFocus(true);
  m_groups->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_groups->header()->setStretchLastSection(false);
  m_groups->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_groups->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

  m_thumbnailModel = new PageThumbnailModel(this);
  m_thumbnails = new QListView(m_tabs);
  m_thumbnails->setObjectName(QStringLiteral("outlinePages"));
  m_thumbnails->setModel(m_thumbnailModel);
  m_thumbnails->setViewMode(QListView::IconMode);
  m_thumbnails->setFlow(QListView::TopToBottom);
  m_thumbnails->setWrapping(false);
  m_thumbnails->setMovement(QListView::Static);
  m_thumbnails->setResizeMode(QListView::Adjust);
  // Every item is as large as the first: a report of 100,000 pages lays out at once.
  m_thumbnails->setUniformItemSizes(true);
  m_thumbnails->setSpacing(4);
  m_thumbnails->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_thumbnails->setSelectionMode(QAbstractItemView::SingleSelection);

  m_tabs->addTab(m_groups, QString());
  m_tabs->addTab(m_thumbnails, QString());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tabs);
  setMinimumWidth(PageThumbnailModel::kWidth + 40);

  const auto groupPage = [this](const QModelIndex& index) {
    if (index.isValid()) emit pageRequested(index.data(GroupListModel::kPageRole).toInt());
  };
  const auto thumbnailPage = [this](const QModelIndex& index) {
    if (index.isValid()) emit pageRequested(index.row());
  };
  connect(m_groups, &QAbstractItemView::clicked, this, groupPage);
  connect(m_groups, &QAbstractItemView::activated, this, groupPage);
  connect(m_thumbnails, &QAbstractItemView::clicked, this, thumbnailPage);
  connect(m_thumbnails, &QAbstractItemView::activated, this, thumbnailPage);
  m_groups->installEventFilter(this);
  m_thumbnails->installEventFilter(this);
  updateTexts();
}

void OutlinePanel::setDocument(SharedDocument document) {
  m_document = document;
  m_groupModel->setDocument(document);
  m_thumbnailModel->setDocument(document);
  m_thumbnails->setIconSize(m_thumbnailModel->thumbnailSize());
  m_thumbnails->setGridSize(QSize());
  // An ungrouped report has no groups to list: only its pages.
  const bool grouped = document && document->reportTemplate().hasGroup;
  m_tabs->setTabVisible(0, grouped);
  m_tabs->setCurrentIndex(grouped ? 0 : 1);
  updateTexts();
}

void OutlinePanel::setLanguage(MessageLanguage language) {
  m_language = language;
  updateTexts();
}

void OutlinePanel::updateTexts() {
  m_tabs->setTabText(0, ViewerText(TextId::OutlineGroups, m_language));
  m_tabs->setTabText(1, ViewerText(TextId::OutlinePages, m_language));
  m_groups->setAccessibleName(ViewerText(TextId::OutlineGroups, m_language));
  m_thumbnails->setAccessibleName(ViewerText(TextId::OutlinePages, m_language));
  setAccessibleName(ViewerText(TextId::OutlinePanel, m_language));
  m_groupModel->setHeaders(m_document ? m_document->groupCaption() : QString(),
                           ViewerText(TextId::OutlineCount, m_language));
  m_thumbnailModel->setPageLabel(ViewerText(TextId::Found, m_language));
}

void OutlinePanel::showCurrentPage(int page) {
  // Both lists mark where the reader is: the page, and the group it shows.
  const QModelIndex group = m_groupModel->index(m_groupModel->groupOfPage(page, MarkedRow(m_groups)), 0);
  if (group.isValid() && MarkedRow(m_groups) != group.row()) {
    MarkRow(m_groups, group);
    if (isVisible()) m_groups->scrollTo(group);
  }
  const QModelIndex index = m_thumbnailModel->index(page);
  if (!index.isValid() || MarkedRow(m_thumbnails) == index.row()) return;
  MarkRow(m_thumbnails, index);
  if (isVisible()) m_thumbnails->scrollTo(index);
}

bool OutlinePanel::eventFilter(QObject* watched, QEvent* event) {
  auto* list = qobject_cast<QAbstractItemView*>(watched);
  if (list && (list == m_groups || list == m_thumbnails)) {
    // The keyboard starts on the marked row, and leaves no current item behind.
    // A click picks its own row; the list stays scrolled where it is.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
      const QModelIndex marked = list->selectionModel()->selectedIndexes().value(0);
      if (marked.isValid() && list->currentIndex() != marked) {
        const bool autoScroll = list->hasAutoScroll();
        list->setAutoScroll(false);
        list->selectionModel()->setCurrentIndex(marked, QItemSelectionModel::NoUpdate);
        list->setAutoScroll(autoScroll);
      }
    } else if (event->type() == QEvent::FocusOut && list->currentIndex().isValid()) {
      list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OutlinePanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown for the first time beside the pages: wide enough for a group name
  // and its count, at most a third of the room. Later the user's width stays.
  if (!m_sized) {
    // The pages are the panel's neighbour in the splitter; other panels
    // beside them (the find results) keep their widths.
    auto* splitter = qobject_cast<QSplitter*>(parentWidget());
    const int me = splitter ? splitter->indexOf(this) : -1;
    const int pages = me >= 0 && me + 1 < splitter->count() ? me + 1 : me - 1;
    if (me >= 0 && pages >= 0) {
      m_sized = true;
      QList<int> sizes = splitter->sizes();
      const int room = sizes[me] + sizes[pages];
      const int wanted = std::max(minimumWidth(), std::min(kPreferredWidth, room / 3));
      sizes[me] = wanted;
      sizes[pages] = std::max(0, room - wanted);
      splitter->setSizes(sizes);
    }
  }
  m_thumbnailModel->setDevicePixelRatio(devicePixelRatioF());
  const QModelIndex marked = m_thumbnails->selectionModel()->selectedIndexes().value(0);
  if (marked.isValid()) m_thumbnails->scrollTo(marked);
}

}  // namespace widget
