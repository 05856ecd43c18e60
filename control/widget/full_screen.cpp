/*
 * Switches the control's current top-level window into and out of full screen, and restores the
 * state it had before, such as maximised, when leaving. setOn moves the event filter whenever the
 * control now sits in a different window. The filter then reports every state change of that
 * window through changed, whoever made it.
 */
#include "control/widget/full_screen.h"

#include <QEvent>
#include <QWidget>

namespace widget {

FullScreen::FullScreen(QWidget* control) : QObject(control), m_control(control) {}

QWidget* FullScreen::topLevel() const { return m_control->window(); }

bool FullScreen::isOn() const { return topLevel()->isFullScreen(); }

void FullScreen::setOn(bool on) {
  QWidget* window = topLevel();
  // The host may have moved the control into another window since.
  if (m_watched != window) {
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = window;
    window->installEventFilter(this);
  }
  if (on == window->isFullScreen()) return;
  if (on) {
    m_before = window->windowState() & ~Qt::WindowFullScreen;
    // Minimised is dropped so the window can show full screen, while other flags such as maximised
    // stay set beside it.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
  } else {
    window->setWindowState((window->windowState() & ~Qt::WindowFullScreen) | m_before);
  }
  emit changed(window->isFullScreen());
}

bool FullScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_watched && event->type() == QEvent::WindowStateChange) emit changed(m_watched->isFullScreen());
  // Returning false lets the window still handle every event it gets.
  return false;
}

}  // namespace widget
