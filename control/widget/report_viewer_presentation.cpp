// Full screen and two pages side by side.
#include <QAction>

#include "control/widget/full_screen.h"
#include "control/widget/page_view.h"
#include "control/widget/report_viewer_widget.h"
#include "control/widget/viewer_tool_bar.h"

namespace widget {

void ReportViewerWidget::setUpPresentation() {
  m_fullScreen = new FullScreen(this);
  QAction* fullScreen = m_toolBar->action(ToolAction::FullScreen);
  connect(fullScreen, &QAction::triggered, this, [this](bool on) { m_fullScreen->setOn(on); });
  // The check mark follows the window, however it entered or left full screen.
  connect(m_fullScreen, &FullScreen::changed, fullScreen, &QAction::setChecked);
  connect(m_toolBar->action(ToolAction::TwoPages), &QAction::toggled, this, [this](bool on) {
    m_view->setPagesPerRow(on ? 2 : 1);
    updateZoomUi();
    updatePageUi();
  });
}

bool ReportViewerWidget::leaveFullScreen() {
  if (!m_fullScreen->isOn()) return false;
  m_fullScreen->setOn(false);
  return true;
}

}  // namespace widget
