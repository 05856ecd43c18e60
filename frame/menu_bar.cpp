#include "frame/menu_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "res/resource.h"

namespace frame {

namespace {
bool g_forceMenuFocus = true;

QString WithoutMnemonic(const QString& title) {
  QString text = title;
  // "파일(&F)": the bracketed key of a Korean title is not part of its name.
  static const QRegularExpression bracketedKey(QStringLiteral("\\(&[^&]\\)"));
  text.remove(bracketedKey);
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text.trimmed();
}

bool IsHangul(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F);
}

// A title of the bar: a menu item whose only child is its pop-up, which a
// press opens. The button itself never takes the focus; the pop-up does.
class MenuTitleAccessible : public QAccessibleWidget {
 public:
  MenuTitleAccessible(QToolButton* button, MenuBar* bar)
      : QAccessibleWidget(button, QAccessible::MenuItem), m_bar(bar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return WithoutMnemonic(button()->text());
    if (t == QAccessible::Accelerator) return {};
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    s.pressed = button()->isDown();
    s.expanded = button()->menu() != nullptr && button()->menu()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }
  int childCount() const override { return button()->menu() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && button()->menu() != nullptr ? QAccessible::queryAccessibleInterface(button()->menu())
                                                     : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && button()->menu() != nullptr && child->object() == button()->menu() ? 0 : -1;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    for (int i = 0; i < m_bar->ButtonCount(); ++i)
      if (m_bar->Button(i) == button()) m_bar->OpenMenu(i);
  }

 private:
  QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
  MenuBar* m_bar;
};

QAccessibleInterface* MenuBarAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(MenuBar::staticMetaObject.className())) {
    if (auto* bar = qobject_cast<MenuBar*>(object)) return new QAccessibleWidget(bar, QAccessible::MenuBar);
  }
  if (className == QLatin1String("QToolButton")) {
    auto* button = qobject_cast<QToolButton*>(object);
    auto* bar = button != nullptr ? qobject_cast<MenuBar*>(button->parentWidget()) : nullptr;
    // The bar's own buttons are plain tool buttons; its overflow button is not.
    if (bar != nullptr && button->metaObject() == &QToolButton::staticMetaObject)
      return new MenuTitleAccessible(button, bar);
  }
  return nullptr;
}
}  // namespace

void MenuBar::SetForceMenuFocus(bool force) { g_forceMenuFocus = force; }
bool MenuBar::ForceMenuFocus() { return g_forceMenuFocus; }

MenuBar::MenuBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("MenuBar"));
  setProperty("controlId", AFX_IDW_MENUBAR);
  setWindowTitle(QStringLiteral("메뉴 모음"));
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(MenuBarAccessibleFactory);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  nameAfterTitles();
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
    QMenu* menu = button->menu();
    if (menu == nullptr || menu->isVisible()) return;
    // Opened from the keyboard: its first item is the current one, as in
    // any menu bar, so the arrows start there and a screen reader names it.
    QTimer::singleShot(0, menu, [menu] {
      if (menu->isVisible() && menu->activeAction() == nullptr && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
    });
    button->showMenu();
  });
}

void MenuBar::nameAfterTitles() {
  // The console's language is the one its titles are shown in.
  bool korean = m_buttons.isEmpty();
  for (const QToolButton* button : std::as_const(m_buttons)) {
    const QString title = button->text();
    korean = korean || std::any_of(title.begin(), title.end(), IsHangul);
  }
  const QString name = korean ? QStringLiteral("메뉴 모음") : QStringLiteral("Menu bar");
  setAccessibleName(name);
  for (QToolButton* button : std::as_const(m_buttons)) {
    if (QMenu* menu = button->menu()) {
      menu->setTitle(button->text());
      menu->setAccessibleName(WithoutMnemonic(button->text()));
    }
  }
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
  button->update();
  if (m_nextMenu >= 0) {
    // Straight on to the next menu: the focus stays on the bar meanwhile,
    // or it would fall to the window's first widget for a moment.
    const int next = m_nextMenu;
    m_nextMenu = -1;
    OpenMenu(next);
    return;
  }
  const QPointer<QWidget> before = m_focusBefore;
  m_focusBefore = nullptr;
  if (!button->hasFocus()) return;
  if (before != nullptr && before->isVisible() && before->isEnabled())
    before->setFocus(Qt::PopupFocusReason);
  else
    button->clearFocus();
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
    connect(menu, &QMenu::aboutToShow, button, [this, button] {
      if (!g_forceMenuFocus) return;
      QWidget* focus = QApplication::focusWidget();
      if (focus != nullptr && !m_buttons.contains(focus)) m_focusBefore = focus;
      button->setFocus(Qt::PopupFocusReason);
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
  nameAfterTitles();
  return true;
}

bool MenuBar::SetButtonText(int index, const QString& text) {
  QToolButton* button = Button(index);
  if (button == nullptr) return false;
  button->setText(text);
  nameAfterTitles();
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
