/*
 * Manages a user-created tool bar whose commands live in two lists: the ones on the bar, and the
 * ones removed from it, which the quick menu still offers. An optional customise button sits last,
 * and new commands are inserted before it. Its drop-down is rebuilt each time it opens. It lists
 * every command the bar holds or has removed as a check item whose toggle calls AddCommand or
 * RemoveCommand, and it ends with the customise action, which emits commandRequested.
 */
#include "frame/user_tool_bar.h"

#include <QMenu>

#include "frame/command_action.h"

UserToolBar::UserToolBar(const QString& objectName, const QString& title, QWidget* parent) : QToolBar(title, parent) {
  setObjectName(objectName);
  setMovable(true);
  setFloatable(true);
  setAllowedAreas(Qt::AllToolBarAreas);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void UserToolBar::AddCommand(QAction* action) {
  // A null action, or one already on the bar, is ignored, so a toggle cannot add a button twice.
  if (action == nullptr || m_commands.contains(action)) return;
  m_removedCommands.removeAll(action);
  m_commands.append(action);
  insertAction(m_customizeButtonSlot, action);  // appended when there is no customise button
  emit commandAdded(action);
}

void UserToolBar::RemoveCommand(int commandId) {
  // Only the first action with the id is removed, and it moves to the removed list so the quick
  // menu still offers it.
  for (QAction* action : std::as_const(m_commands)) {
    if (CommandIdOf(action) == commandId) {
      removeAction(action);
      m_commands.removeOne(action);
      m_removedCommands.append(action);
      return;
    }
  }
}

QList<int> UserToolBar::CommandIds() const {
  QList<int> ids;
  for (const QAction* action : m_commands) {
    // Actions without a command id are left out.
    if (const auto id = CommandIdOf(action)) ids.append(*id);
  }
  return ids;
}

void UserToolBar::EnableCustomizeButton(bool enable, int commandId, const QString& label, bool quickCustomize) {
  // Any earlier button is destroyed first, together with its menu and action, so a second call
  // replaces the button rather than adding another.
  if (m_customizeButtonSlot != nullptr) {
    removeAction(m_customizeButtonSlot);
    delete m_customizeButtonSlot;  // deletes the button with it
    m_customizeButtonSlot = nullptr;
    m_customizeButton = nullptr;
    delete m_customizeMenu;
    m_customizeMenu = nullptr;
    delete m_customizeAction;
    m_customizeAction = nullptr;
  }
  if (!enable) return;

  m_quickCustomize = quickCustomize;
  m_customizeAction = new QAction(label, this);
  BindCommand(m_customizeAction, commandId);
  connect(m_customizeAction, &QAction::triggered, this, [this, commandId] { emit commandRequested(commandId); });

  m_customizeMenu = new QMenu(this);
  connect(m_customizeMenu, &QMenu::aboutToShow, this, &UserToolBar::FillQuickCustomizeMenu);

  m_customizeButton = new QToolButton(this);
  m_customizeButton->setObjectName(QStringLiteral("CustomizeButton"));
  m_customizeButton->setText(label);
  m_customizeButton->setToolTip(label);
  m_customizeButton->setStatusTip(CommandStatusTip(commandId));
  m_customizeButton->setArrowType(Qt::DownArrow);
  m_customizeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_customizeButton->setPopupMode(QToolButton::InstantPopup);
  m_customizeButton->setMenu(m_customizeMenu);
  m_customizeButton->setAutoRaise(true);
  // The arrow is the button; the menu's own indicator would draw a second one.
  m_customizeButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
  // The returned action holds the button's place, and AddCommand inserts before it to keep the
  // button last.
  m_customizeButtonSlot = addWidget(m_customizeButton);
}

void UserToolBar::FillQuickCustomizeMenu() {
  // Rebuilt on each show, so the ticks match the current lists.
  m_customizeMenu->clear();
  if (m_quickCustomize && !(m_commands.isEmpty() && m_removedCommands.isEmpty())) {
    // "Add or remove buttons": every command this bar has held, ticked while it is on the bar.
    QMenu* buttons = m_customizeMenu->addMenu(QStringLiteral("단추 추가 또는 제거(&A)"));
    QList<QAction*> all = m_commands;
    all.append(m_removedCommands);
    for (QAction* command : all) {
      QAction* toggle = buttons->addAction(command->text());
      toggle->setCheckable(true);
      toggle->setChecked(m_commands.contains(command));
      connect(toggle, &QAction::toggled, this, [this, command](bool on) {
        if (on) {
          AddCommand(command);
        } else if (const auto id = CommandIdOf(command)) {
          RemoveCommand(*id);
        }
      });
    }
    m_customizeMenu->addSeparator();
  }
  m_customizeMenu->addAction(m_customizeAction);
}

void UserToolBar::SetTextLabels(bool show) {
  // Off means the style's own choice, not icons only.
  setToolButtonStyle(show ? Qt::ToolButtonTextOnly : Qt::ToolButtonFollowStyle);
}
