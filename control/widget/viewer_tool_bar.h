#pragma once
// The control's tool bar: paging, page box, zoom, fit, find, print and
// export. It holds the actions of every command in the tool table, on the
// bar or not, and the input widgets, with their icons, shortcuts, tool tips
// and accessible texts; the viewer connects them to what they do.
// Every action and input has an object name, so hosts and tests can find
// them without this header.

#include <QToolBar>

#include "control/widget/tool_table.h"
#include "control/widget/viewer_texts.h"
#include "control/widget/zoom_range.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace widget {

class FindPopup;
class PageBox;

class ViewerToolBar : public QToolBar {
  Q_OBJECT
 public:
  explicit ViewerToolBar(QWidget* parent = nullptr);

  QAction* action(ToolAction which) const;
  QSpinBox* pageBox() const;
  QComboBox* zoomBox() const { return m_zoomBox; }
  QLineEdit* findBox() const { return m_findBox; }
  FindPopup* findPopup() const { return m_findPopup; }

  void setLanguage(MessageLanguage language);
  // Page box range and value (1-based) without emitting pageRequested.
  void showPage(int current, int count);
  void showZoom(double zoom);
  void setReportActionsEnabled(bool enabled);

  // Zoom steps of the zoom in and out tools, as factors, and the range a
  // typed zoom must lie in.
  static const QList<double>& zoomSteps();
  // The zoom box's list: the two fit modes, then these.
  static const QList<double>& zoomChoices();

 signals:
  void pageRequested(int page);  // 0-based
  void zoomRequested(double zoom);

 private:
  void addPageBox();
  void addZoomBox();
  void addFindBox();
  QAction* addTool(const ToolSpec& tool);
  void takeTypedZoom();
  void applyAccessibleTexts();

  QList<QAction*> m_actions;
  PageBox* m_pageBox = nullptr;
  QLabel* m_pageCount = nullptr;
  QComboBox* m_zoomBox = nullptr;
  QLabel* m_zoomLabel = nullptr;  // names the zoom box, never shown
  QLineEdit* m_findBox = nullptr;
  FindPopup* m_findPopup = nullptr;
  MessageLanguage m_language = MessageLanguage::English;
  double m_shownZoom = 1.0;
  bool m_updating = false;
};

}  // namespace widget
