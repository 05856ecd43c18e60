#include "frame/menu_bar.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include "res/resource.h"

namespace frame {

namespace {
bool g_forceMenuFocus = true;
}  // namespace

void MenuBar::SetForceMenuFocus(bool force) { g_forceMenuFocus = force; }
bool MenuBar::ForceMenuFocus() { return g_forceMenuFocus; }

MenuBar::MenuBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("MenuBar"));
  setProperty("controlId", AFX_IDW_MENUBAR);
  setWindowTitle(QStringLiteral("메뉴 모음"));
  setMovable(true);
  setFloatable(true);
  setAllowedAreas(Qt::AllToolBarAreas);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Opening a menu must leave the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  qApp->installEventFilter(this);  // F10 and a lone Alt, wherever the focus is in the window
}

void MenuBar::OpenMenu(int index) {
  QToolButton* button = Button(index);
  if (button == nullptr || !isVisible() || !isEnabled()) return;
  QTimer::singleShot(0, button, [button] {
    if (button->menu() != nullptr && !button->menu()->isVisible()) button->showMenu();
  });
}

bool MenuBar::ownsWindowOf(QObject* object) const {
  auto* widget = qobject_cast<QWidget*>(object);
  return widget != nullptr && widget->window() == window();
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Alt with a key that a shortcut takes: the shortcut consumes the key
      // press, so this is the only sign of the key that the bar sees.
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt) m_altAlone = false;
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
      m_altAlone = false;  // Alt with a click or a turn of the wheel
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: break;
    default: return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (auto* menu = qobject_cast<QMenu*>(watched); menu != nullptr && event->type() == QEvent::KeyPress) {
    const int index = m_buttons.indexOf(qobject_cast<QToolButton*>(menu->parentWidget()));
    if (index >= 0 && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
      const int step = key->key() == Qt::Key_Right ? 1 : -1;
      m_nextMenu = (index + step + int(m_buttons.size())) % int(m_buttons.size());
      menu->close();
      return true;
    }
    return false;
  }
  if (!ownsWindowOf(watched) || QApplication::activePopupWidget() != nullptr) return false;
  if (event->type() == QEvent::KeyPress) {
    if (key->isAutoRepeat()) return false;
    m_altAlone = key->key() == Qt::Key_Alt && key->modifiers() == Qt::AltModifier;
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && !m_buttons.isEmpty()) {
      OpenMenu(0);
      return true;
    }
    return false;
  }
  // A key release: Alt let go with nothing pressed in between.
  if (key->key() != Qt::Key_Alt) {
    m_altAlone = false;
    return false;
  }
  if (m_altAlone && !key->isAutoRepeat()) {
    m_altAlone = false;
    if (!m_buttons.isEmpty()) OpenMenu(0);
    return true;
  }
  return false;
}

void MenuBar::afterMenuClosed(QToolButton* button) {
  // The title shows no hover or pressed look once its pop-up is gone, unless
  // the pointer really is on it; the focus goes back where it was.
  button->setDown(false);
  if (!button->rect().contains(button->mapFromGlobal(QCursor::pos()))) button->setAttribute(Qt::WA_UnderMouse, false);
  if (button->hasFocus()) button->clearFocus();
  button->update();
  if (m_nextMenu >= 0) {
    const int next = m_nextMenu;
    m_nextMenu = -1;
    OpenMenu(next);
  }
}

bool MenuBar::CreateFromMenu(int menuId, const std::function<QAction*(int commandId, const QString& text)>& actionFor) {
  const auto popups = res::LoadMenuResource(menuId);
  if (popups.empty()) return false;
  for (const res::MenuPopupResource& popup : popups) {
    auto* button = new QToolButton(this);
    auto* menu = new QMenu(button);
    for (const res::MenuItemResource& item : popup.items) {
      menu->addAction(actionFor(item.commandId, QString::fromUtf16(item.text)));
    }
    connect(menu, &QMenu::aboutToShow, button, [button] {
      if (g_forceMenuFocus) button->setFocus(Qt::PopupFocusReason);
    });
    connect(menu, &QMenu::aboutToHide, button,
            [this, button] { QTimer::singleShot(0, button, [this, button] { afterMenuClosed(button); }); });
    menu->installEventFilter(this);
    button->setText(QString::fromUtf16(popup.title));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    // The title needs no drop-down arrow: a menu bar shows plain titles.
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    addWidget(button);
    m_buttons.append(button);
  }
  return true;
}

bool MenuBar::SetButtonText(int index, const QString& text) {
  QToolButton* button = Button(index);
  if (button == nullptr) return false;
  button->setText(text);
  return true;
}

QString MenuBar::ButtonText(int index) const {
  QToolButton* button = Button(index);
  return button != nullptr ? button->text() : QString();
}

QToolButton* MenuBar::Button(int index) const {
  if (index < 0 || index >= m_buttons.size()) return nullptr;
  return m_buttons[index];
}

QMenu* MenuBar::Menu(int index) const {
  QToolButton* button = Button(index);
  return button != nullptr ? button->menu() : nullptr;
}

}  // namespace frame
