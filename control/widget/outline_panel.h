#pragma once
// The side panel beside the pages: the groups of a grouped report with
// their counts, and thumbnails of the pages of any report. Clicking (or
// Enter on) an entry asks for its page.

#include <QWidget>

#include "control/widget/report_loader.h"
#include "control/widget/viewer_texts.h"

class QListView;
class QTabWidget;
class QTreeView;

namespace widget {

class GroupListModel;
class PageThumbnailModel;

class OutlinePanel : public QWidget {
  Q_OBJECT
 public:
  explicit OutlinePanel(QWidget* parent = nullptr);

  void setDocument(SharedDocument document);
  void setLanguage(MessageLanguage language);
  // Marks the thumbnail of the page shown (0-based) and its group, scrolling
  // them into view. Only a list with the keyboard focus moves its current item.
  void showCurrentPage(int page);

  QTreeView* groupList() const { return m_groups; }
  QListView* thumbnailList() const { return m_thumbnails; }
  PageThumbnailModel* thumbnails() const { return m_thumbnailModel; }

 signals:
  void pageRequested(int page);  // 0-based

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateTexts();

  static constexpr int kPreferredWidth = 240;

  QTabWidget* m_tabs;
  QTreeView* m_groups;
  QListView* m_thumbnails;
  GroupListModel* m_groupModel;
  PageThumbnailModel* m_thumbnailModel;
  SharedDocument m_document;
  MessageLanguage m_language = MessageLanguage::English;
  bool m_sized = false;
};

}  // namespace widget
