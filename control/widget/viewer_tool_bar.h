#pragma once
// The control's tool bar: paging, page box, zoom, fit, find, print and
// export. It only holds the actions and input widgets, with their icons,
// shortcuts and tool tips; the viewer connects them to what they do.
// Every action and input has an object name, so hosts and tests can find
// them without this header.

#include <QToolBar>

#include "control/widget/viewer_texts.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace widget {

enum class ToolAction {
  FirstPage,
  PreviousPage,
  NextPage,
  LastPage,
  ZoomIn,
  ZoomOut,
  FitToFrame,
  FitWidth,
  FindNext,
  FindPrevious,
  MatchCase,
  Highlight,
  Print,
  Export,
  FocusFind,
};

class ViewerToolBar : public QToolBar {
  Q_OBJECT
 public:
  explicit ViewerToolBar(QWidget* parent = nullptr);

  QAction* action(ToolAction which) const;
  QSpinBox* pageBox() const { return m_pageBox; }
  QComboBox* zoomBox() const { return m_zoomBox; }
  QLineEdit* findBox() const { return m_findBox; }
  QLabel* findStatus() const { return m_findStatus; }

  void setLanguage(MessageLanguage language);
  // Page box range and value (1-based) without emitting pageRequested.
  void showPage(int current, int count);
  void showZoom(double zoom);
  void setReportActionsEnabled(bool enabled);

  // Zoom steps of the zoom box, as factors.
  static const QList<double>& zoomSteps();

 signals:
  void pageRequested(int page);         // 0-based
  void zoomRequested(double zoom);

 private:
  QAction* addTool(ToolAction which, const char* name);

  QList<QAction*> m_actions;
  QSpinBox* m_pageBox = nullptr;
  QLabel* m_pageCount = nullptr;
  QComboBox* m_zoomBox = nullptr;
  QLineEdit* m_findBox = nullptr;
  QLabel* m_findStatus = nullptr;
  bool m_updating = false;
};

}  // namespace widget
