/*
 * An event filter on the viewport turns mouse drags into scroll deltas. A qualifying press records
 * its button and position and consumes the event. Each move then hands the difference from the
 * last position to the scroll callback, and releasing that same button ends the pan.
 */
#include "control/widget/drag_pan.h"

#include <QMouseEvent>
#include <QWidget>

namespace widget {

DragPan::DragPan(QWidget* viewport, ScrollBy scrollBy, CanPan canPan)
    : QObject(viewport), m_viewport(viewport), m_scrollBy(std::move(scrollBy)), m_canPan(std::move(canPan)) {
  viewport->installEventFilter(this);
}

bool DragPan::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_viewport) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A second press during a pan is passed on, so the pan stays with its first button; canPan
      // lets the owner switch panning off.
      if (isPanning() || !m_canPan()) return false;
      const QPoint at = mouse->position().toPoint();
      const bool middle = mouse->button() == Qt::MiddleButton;
      // Only a bare left press counts: with any modifier held, the press goes on to the view's
      // other handlers, such as row selection.
      const bool freeLeft =
          mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier && (!m_leftFree || m_leftFree(at));
      if (!middle && !freeLeft) return false;
      m_button = mouse->button();
      m_last = at;
      m_viewport->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!isPanning()) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      m_scrollBy(at - m_last);
      m_last = at;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // During a pan, releases of other buttons are swallowed so they do not reach the view
      // mid-drag; outside a pan every release passes through.
      if (!isPanning() || mouse->button() != m_button) return isPanning();
      m_button = Qt::NoButton;
      m_viewport->unsetCursor();
      return true;
    }
    default: return false;
  }
}

}  // namespace widget
