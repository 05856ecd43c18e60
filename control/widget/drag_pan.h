#pragma once
// Dragging the pages about with the mouse, as a hand moves paper: the middle
// button always pans; the left button pans only where nothing else claims a
// press (row selection does, over the rows it selects), so the two never
// fight. Installed on the page view's viewport as an event filter.

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace widget {

class DragPan : public QObject {
  Q_OBJECT
 public:
  using ScrollBy = std::function<void(QPoint delta)>;
  using CanPan = std::function<bool()>;
  // True where a left press at this viewport point is free to pan.
  using LeftPressFree = std::function<bool(QPoint at)>;

  DragPan(QWidget* viewport, ScrollBy scrollBy, CanPan canPan);

  // Where the left button may pan; by default wherever a press lands.
  void setLeftPressFree(LeftPressFree free) { m_leftFree = std::move(free); }
  bool isPanning() const { return m_button != Qt::NoButton; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_viewport;
  ScrollBy m_scrollBy;
  CanPan m_canPan;
  LeftPressFree m_leftFree;
  Qt::MouseButton m_button = Qt::NoButton;
  QPoint m_last;
};

}  // namespace widget
