#pragma once
// The module's wrapper over the report viewer control: creates it by class id
// through the control runtime and calls its one method.

#include <QRect>
#include <QString>
#include <memory>

#include "contract/control_interface.h"

class QWidget;

namespace viewer {

inline constexpr int kDispidOpenReport = 2;
// The window styles Create() reads; the values are Windows' WS_CHILD and WS_VISIBLE.
inline constexpr unsigned kWsChild = 0x40000000;
inline constexpr unsigned kWsVisible = 0x10000000;

class CReportViewerCtrl {
 public:
  CReportViewerCtrl();
  ~CReportViewerCtrl();
  CReportViewerCtrl(const CReportViewerCtrl&) = delete;
  CReportViewerCtrl& operator=(const CReportViewerCtrl&) = delete;

  // Ignores the class name and the creation context, as the original wrapper
  // does, and creates the control of contract::kReportViewerClassId as a
  // child of `parent`, shown when `style` has kWsVisible. False when no
  // control could be created.
  bool Create(const QString& className, const QString& windowName, unsigned style, const QRect& rect, QWidget* parent,
              int id, void* context = nullptr);

  // Dispatch member 2 with the parameter text. False stands for the
  // exception the call would raise on Windows (no such member, no control).
  bool OpenReport(const QString& parameterText);

  void MoveWindow(int x, int y, int width, int height, bool repaint = true);

  QWidget* GetSafeHwnd() const;

 private:
  std::unique_ptr<contract::IDispatchControl> m_control;
};

}  // namespace viewer
