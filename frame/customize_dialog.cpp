/*
 * Builds a modeless customise window over a CMainFrame, with a commands tab, a tool-bars tab and,
 * when the flags ask for it, an options tab. The commands tab has one category per menu-bar
 * button, holding the command ids of that menu's actions. Choosing a category fills the command
 * list, and the add button puts the chosen command on the user bar picked in the target combo box.
 * The tool-bars tab shows or hides each bar from its check box, and creates, renames or deletes
 * user bars through the frame. After each such change FillToolBarLists rebuilds the bar list and
 * the target combo box, keyed by object name.
 */
#include "frame/customize_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/command_action.h"
#include "frame/main_frame.h"
#include "frame/menu_bar.h"
#include "frame/user_tool_bar.h"

namespace frame {

namespace {

// What the menu titles look like in a list: without their mnemonic marks.
QString PlainText(QString text) {
  // First drops a bracketed mnemonic with its letter, so "File(&F)" becomes "File". Then it
  // shields each doubled ampersand as a placeholder character, strips the single marks and
  // restores the shielded ones, so "&Save && Exit" becomes "Save & Exit".
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

// Role under which each command-list item stores its command id; OnAddCommand reads it back from
// there.
constexpr int kCommandIdRole = Qt::UserRole + 1;

}  // namespace

CustomizeDialog::CustomizeDialog(CMainFrame* frame, bool menuCommands, unsigned flags)
    : QDialog(frame), m_frame(frame), m_flags(flags) {
  setObjectName(QStringLiteral("CustomizeDialog"));
  setWindowTitle(QStringLiteral("사용자 지정"));
  setModal(false);

  m_tabs = new QTabWidget(this);
  m_tabs->addTab(BuildCommandsPage(menuCommands), QStringLiteral("명령"));
  m_tabs->addTab(BuildToolBarsPage(), QStringLiteral("도구 모음"));
  // Either of the two option flags brings the options tab; inside it, each control appears only
  // for its own flag.
  if ((flags & (AFX_CUSTOMIZE_MENU_SHADOWS | AFX_CUSTOMIZE_MENU_ANIMATIONS)) != 0) {
    m_tabs->addTab(BuildOptionsPage(), QStringLiteral("옵션"));
  }

  auto* buttons = new QDialogButtonBox(this);
  // With AFX_CUSTOMIZE_NOHELP set, m_help stays null, so HelpButton() returns null.
  if ((flags & AFX_CUSTOMIZE_NOHELP) == 0) {
    m_help = buttons->addButton(QStringLiteral("도움말(&H)"), QDialogButtonBox::HelpRole);
  }
  QPushButton* close = buttons->addButton(QStringLiteral("닫기"), QDialogButtonBox::RejectRole);
  // Close only closes the dialog; the frame's OnCustomize sets WA_DeleteOnClose, so there the
  // dialog is deleted as well.
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
  // Needs both pages built first: it fills m_targetToolBar, made by the commands page, and
  // m_toolBarList, made by the tool-bars page.
  FillToolBarLists();
}

QWidget* CustomizeDialog::BuildCommandsPage(bool menuCommands) {
  // Without menu commands, a frame or a menu bar, m_categories stays empty and both lists on this
  // page stay empty.
  if (menuCommands && m_frame && m_frame->GetMenuBar() != nullptr) {
    const MenuBar* menuBar = m_frame->GetMenuBar();
    for (int i = 0; i < menuBar->ButtonCount(); ++i) {
      Category category{PlainText(menuBar->ButtonText(i)), {}};
      if (QMenu* menu = menuBar->Menu(i)) {
        for (QAction* action : menu->actions()) {
          // Only actions bound to a command id count, and actions without one are skipped, so a
          // category can end up with no commands.
          if (const auto id = CommandIdOf(action)) category.commands.append(*id);
        }
      }
      m_categories.append(category);
    }
  }

  auto* page = new QWidget(this);
  m_categoryList = new QListWidget(page);
  m_categoryList->setObjectName(QStringLiteral("Categories"));
  for (const Category& category : std::as_const(m_categories)) m_categoryList->addItem(category.title);
  m_commandList = new QListWidget(page);
  m_commandList->setObjectName(QStringLiteral("Commands"));
  // Connected before the first selection is set, so that setCurrentRow(0) at the end of this
  // method fills the command list.
  connect(m_categoryList, &QListWidget::currentRowChanged, this, &CustomizeDialog::ShowCommandsOf);

  m_targetToolBar = new QComboBox(page);
  m_targetToolBar->setObjectName(QStringLiteral("TargetToolBar"));
  auto* add = new QPushButton(QStringLiteral("도구 모음에 추가(&A)"), page);
  connect(add, &QPushButton::clicked, this, &CustomizeDialog::OnAddCommand);

  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* categoryLabel = new QLabel(QStringLiteral("범주(&G):"), page);
  categoryLabel->setBuddy(m_categoryList);
  left->addWidget(categoryLabel);
  left->addWidget(m_categoryList);
  auto* right = new QVBoxLayout;
  auto* commandLabel = new QLabel(QStringLiteral("명령(&D):"), page);
  commandLabel->setBuddy(m_commandList);
  right->addWidget(commandLabel);
  right->addWidget(m_commandList);
  lists->addLayout(left);
  lists->addLayout(right);
  auto* target = new QHBoxLayout;
  target->addWidget(m_targetToolBar, 1);
  target->addWidget(add);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(lists);
  layout->addLayout(target);
  if (!m_categories.isEmpty()) m_categoryList->setCurrentRow(0);
  return page;
}

QWidget* CustomizeDialog::BuildToolBarsPage() {
  auto* page = new QWidget(this);
  m_toolBarList = new QListWidget(page);
  m_toolBarList->setObjectName(QStringLiteral("ToolBars"));
  connect(m_toolBarList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!m_frame) return;
    // Each item keeps its bar's object name under Qt::UserRole. The check state sets visibility
    // whenever the item changes, and a name no longer among the frame's direct children is
    // ignored.
    auto* toolBar = m_frame->findChild<QToolBar*>(item->data(Qt::UserRole).toString(), Qt::FindDirectChildrenOnly);
    if (toolBar != nullptr) toolBar->setVisible(item->checkState() == Qt::Checked);
  });
  auto* create = new QPushButton(QStringLiteral("새로 만들기(&N)..."), page);
  auto* rename = new QPushButton(QStringLiteral("이름 바꾸기(&E)..."), page);
  auto* remove = new QPushButton(QStringLiteral("삭제(&D)"), page);
  connect(create, &QPushButton::clicked, this, &CustomizeDialog::OnNewToolBar);
  connect(rename, &QPushButton::clicked, this, &CustomizeDialog::OnRenameToolBar);
  connect(remove, &QPushButton::clicked, this, &CustomizeDialog::OnDeleteToolBar);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(create);
  buttons->addWidget(rename);
  buttons->addWidget(remove);
  buttons->addStretch();
  if ((m_flags & AFX_CUSTOMIZE_TEXT_LABELS) != 0) {
    m_textLabels = new QCheckBox(QStringLiteral("텍스트 레이블 표시(&T)"), page);
    // Starts from the frame's setting, or ticked when the frame is gone; a toggle goes to the
    // frame, which applies it to every user bar.
    m_textLabels->setChecked(m_frame ? m_frame->ToolBarTextLabels() : true);
    connect(m_textLabels, &QCheckBox::toggled, this, [this](bool on) {
      if (m_frame) m_frame->SetToolBarTextLabels(on);
    });
    buttons->addWidget(m_textLabels);
  }
  auto* layout = new QHBoxLayout(page);
  auto* list = new QVBoxLayout;
  auto* toolBarLabel = new QLabel(QStringLiteral("도구 모음(&A):"), page);
  toolBarLabel->setBuddy(m_toolBarList);
  list->addWidget(toolBarLabel);
  list->addWidget(m_toolBarList);
  layout->addLayout(list, 1);
  layout->addLayout(buttons);
  return page;
}

QWidget* CustomizeDialog::BuildOptionsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  if ((m_flags & AFX_CUSTOMIZE_MENU_ANIMATIONS) != 0) {
    m_menuAnimations = new QComboBox(page);
    m_menuAnimations->addItems({QStringLiteral("(없음)"), QStringLiteral("펼치기"), QStringLiteral("페이드")});
    // Fade is tested first, so when both effects are on, the box shows index 2.
    m_menuAnimations->setCurrentIndex(QApplication::isEffectEnabled(Qt::UI_FadeMenu)      ? 2
                                      : QApplication::isEffectEnabled(Qt::UI_AnimateMenu) ? 1
                                                                                          : 0);
    // Index 0 turns both effects off, 1 turns on only UI_AnimateMenu and 2 turns on only
    // UI_FadeMenu, so at most one is on afterwards.
    connect(m_menuAnimations, &QComboBox::currentIndexChanged, this, [](int index) {
      QApplication::setEffectEnabled(Qt::UI_AnimateMenu, index == 1);
      QApplication::setEffectEnabled(Qt::UI_FadeMenu, index == 2);
    });
    auto* row = new QHBoxLayout;
    auto* animationLabel = new QLabel(QStringLiteral("메뉴 애니메이션(&M):"), page);
    animationLabel->setBuddy(m_menuAnimations);
    row->addWidget(animationLabel);
    row->addWidget(m_menuAnimations, 1);
    layout->addLayout(row);
  }
  if ((m_flags & AFX_CUSTOMIZE_MENU_SHADOWS) != 0) {
    m_menuShadows = new QCheckBox(QStringLiteral("메뉴 그림자(&S)"), page);
    // Shadows are the window system's to draw; the choice is kept for the session.
    m_menuShadows->setChecked(true);
    layout->addWidget(m_menuShadows);
  }
  layout->addStretch();
  return page;
}

QStringList CustomizeDialog::Categories() const {
  QStringList titles;
  for (const Category& category : m_categories) titles.append(category.title);
  return titles;
}

QList<int> CustomizeDialog::CommandsOf(int category) const {
  // Out-of-range rows give an empty list, including the -1 a list emits when it loses its current
  // row, so ShowCommandsOf then just clears the commands.
  if (category < 0 || category >= m_categories.size()) return {};
  return m_categories[category].commands;
}

void CustomizeDialog::ShowCommandsOf(int category) {
  m_commandList->clear();
  for (int id : CommandsOf(category)) {
    QAction* action = m_frame ? m_frame->CommandAction(id) : nullptr;
    // The text comes from the frame's action for the id; with no frame or no action the id itself
    // is shown, e.g. 42 as "42".
    auto* item = new QListWidgetItem(action != nullptr ? PlainText(action->text()) : QString::number(id), m_commandList);
    item->setData(kCommandIdRole, id);
  }
  if (m_commandList->count() > 0) m_commandList->setCurrentRow(0);
}

void CustomizeDialog::FillToolBarLists() {
  if (!m_frame) return;
  // The selection is remembered by object name, because a rename changes titles and a delete
  // shifts indices. If that bar is gone, the combo box keeps the first user bar, which addItem
  // made current.
  const QString previousTarget = m_targetToolBar->currentData().toString();
  m_targetToolBar->clear();
  // Blocks itemChanged for the whole rebuild, so setting each new item's check state does not show
  // or hide bars.
  QSignalBlocker blocker(m_toolBarList);
  m_toolBarList->clear();
  const QList<QToolBar*> bars = m_frame->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
  for (QToolBar* bar : bars) {
    auto* item = new QListWidgetItem(PlainText(bar->windowTitle()), m_toolBarList);
    item->setData(Qt::UserRole, bar->objectName());
    // While the frame itself is hidden, every bar is listed as ticked.
    item->setCheckState(bar->isVisibleTo(m_frame) || !m_frame->isVisible() ? Qt::Checked : Qt::Unchecked);
    // The menu bar is always there: its box is shown ticked but cannot be cleared.
    if (qobject_cast<MenuBar*>(bar) != nullptr) {
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    } else {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    // Only user bars can be targets; the combo box shows each one's raw title and keeps its object
    // name as the key.
    if (qobject_cast<UserToolBar*>(bar) != nullptr) m_targetToolBar->addItem(bar->windowTitle(), bar->objectName());
  }
  const int previous = m_targetToolBar->findData(previousTarget);
  if (previous >= 0) m_targetToolBar->setCurrentIndex(previous);
}

QString CustomizeDialog::NextToolBarName() const {
  const int count = m_frame ? static_cast<int>(m_frame->UserToolBars().size()) : 0;
  // Counts the user bars present now: with two bars, the suggested name ends in 3.
  return QStringLiteral("사용자 지정 %1").arg(count + 1);
}

QToolBar* CustomizeDialog::CreateToolBar(const QString& name) {
  if (!m_frame) return nullptr;
  // The frame returns null for a blank title, when its cap on user bars is reached, or when the
  // object name is already taken; the lists are then left unchanged.
  QToolBar* toolBar = m_frame->OnToolbarCreateNew(name);
  if (toolBar == nullptr) return nullptr;
  FillToolBarLists();
  // Makes the new bar the target for added commands.
  m_targetToolBar->setCurrentIndex(m_targetToolBar->findData(toolBar->objectName()));
  return toolBar;
}

bool CustomizeDialog::AddCommandToToolBar(int commandId, QToolBar* toolBar) {
  auto* userBar = qobject_cast<UserToolBar*>(toolBar);
  // The bar must be a UserToolBar that is a direct child of the frame; a null bar fails here.
  if (!m_frame || userBar == nullptr || userBar->parent() != m_frame) return false;
  bool offered = false;
  // Only commands offered in some category may be added, so with menuCommands false every call
  // returns false.
  for (const Category& category : std::as_const(m_categories)) offered = offered || category.commands.contains(commandId);
  QAction* action = m_frame->CommandAction(commandId);
  if (!offered || action == nullptr) return false;
  userBar->AddCommand(action);
  return true;
}

void CustomizeDialog::OnNewToolBar() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("새 도구 모음"), QStringLiteral("도구 모음 이름(&T):"),
                                             QLineEdit::Normal, NextToolBarName(), &ok);
  // Cancelling or entering a blank name does nothing; surrounding spaces are trimmed before the
  // frame sees the title.
  if (ok && !name.trimmed().isEmpty()) CreateToolBar(name.trimmed());
}

void CustomizeDialog::OnRenameToolBar() {
  QListWidgetItem* item = m_toolBarList->currentItem();
  if (item == nullptr || !m_frame) return;
  auto* toolBar = m_frame->findChild<UserToolBar*>(item->data(Qt::UserRole).toString(), Qt::FindDirectChildrenOnly);
  if (toolBar == nullptr) return;  // only the user's own bars can be renamed
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("도구 모음 이름 바꾸기"),
                                             QStringLiteral("도구 모음 이름(&T):"), QLineEdit::Normal,
                                             toolBar->windowTitle(), &ok);
  if (ok && !name.trimmed().isEmpty()) {
    // The lists are rebuilt after the rename, and the target selection survives because it is
    // keyed by object name.
    toolBar->setWindowTitle(name.trimmed());
    FillToolBarLists();
  }
}

void CustomizeDialog::OnDeleteToolBar() {
  QListWidgetItem* item = m_toolBarList->currentItem();
  if (item == nullptr || !m_frame) return;
  auto* toolBar = m_frame->findChild<UserToolBar*>(item->data(Qt::UserRole).toString(), Qt::FindDirectChildrenOnly);
  if (toolBar == nullptr) return;
  // The frame unparents the bar at once, so the rebuild below no longer finds it even though
  // deletion is deferred.
  m_frame->DeleteUserToolBar(toolBar);
  FillToolBarLists();
}

void CustomizeDialog::OnAddCommand() {
  QListWidgetItem* command = m_commandList->currentItem();
  if (command == nullptr || !m_frame) return;
  auto* toolBar =
      m_frame->findChild<UserToolBar*>(m_targetToolBar->currentData().toString(), Qt::FindDirectChildrenOnly);
  // The result is ignored; a refused add leaves the bars unchanged.
  AddCommandToToolBar(command->data(kCommandIdRole).toInt(), toolBar);
}

}  // namespace frame
