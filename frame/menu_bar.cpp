#include "frame/menu_bar.h"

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
}

bool MenuBar::CreateFromMenu(int menuId,
                             const std::function<QAction*(int commandId, const QString& text)>& actionFor) {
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
