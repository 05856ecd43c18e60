#include "frame/main_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include <QCloseEvent>
#include <QMenu>
#include <QStatusTipEvent>
#include <QToolButton>
#include <array>

#include "frame/bar_state_store.h"
#include "frame/command_action.h"
#include "frame/customize_dialog.h"
#include "frame/lock_key_state.h"
#include "frame/menu_bar.h"
#include "frame/status_bar.h"
#include "frame/user_tool_bar.h"
#include "frame/visual_manager.h"
#include "res/accelerator_table.h"
#include "res/app_icon.h"
#include "res/resource.h"
#include "res/string_table.h"

namespace frame {

namespace {

constexpr std::array kIndicators{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Commands with a handler somewhere on the route: the application object's
// (About, New, Open), the application's Exit, and the frame's customise
// command. Every other command stays disabled, so its accelerator does nothing.
bool HasHandler(int id) {
  switch (id) {
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_VIEW_CUSTOMIZE:
      return true;
    default:
      return false;
  }
}

// The tool-tip part of a string-table prompt: what follows its first line feed.
QString ToolTipOf(int id) {
  const QString prompt = res::LoadResourceString(id);
  const qsizetype lineFeed = prompt.indexOf(QLatin1Char('\n'));
  return lineFeed < 0 ? QString() : prompt.mid(lineFeed + 1);
}

const QString kUserToolBarPrefix = QStringLiteral("UserToolBar.");

}  // namespace

CMainFrame::CMainFrame(FrameServices services, QWidget* parent)
    : QMainWindow(parent),
      m_lookupText(std::move(services.lookupText)),
      m_commandRouter(std::move(services.routeCommand)) {
  // No pane menu on the bars: the frame offers no choice of bars but the customise dialog.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(int resourceId, const CCreateContext& context) {
  if (!PreCreateWindow()) return false;
  if (OnCreate(context) == -1) return false;
  // The end of creation asks for the first idle prompt.
  ShowMessageFor(AFX_IDS_IDLEMESSAGE);
  LoadAccelTable(resourceId);
  LoadBarState();
  KeepOnScreen();

  // After any restored layout, so that these titles win over stored ones.
  m_wndMenuBar->SetButtonText(0, LookupText(u"TVMRPT", u"IDS_TVMRPT_361"));
  m_wndMenuBar->SetButtonText(1, LookupText(u"TVMRPT", u"IDS_TVMRPT_363"));
  return true;
}

bool CMainFrame::PreCreateWindow() {
  setWindowIcon(res::LoadResourceIcon(IDR_MAINFRAME));
  // The document string's first field is the initial title; the creation
  // handler replaces it, and no document title is ever added to it.
  setWindowTitle(res::LoadResourceString(IDR_MAINFRAME).section(QLatin1Char('\n'), 0, 0));
  // The system's default placement for a new top-level window: most of the
  // screen, until a stored layout says otherwise.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const QSize size(std::max(area.width() * 4 / 5, std::min(area.width(), 800)),
                     std::max(area.height() * 4 / 5, std::min(area.height(), 600)));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
  }
  return true;
}

int CMainFrame::OnCreate(const CCreateContext& context) {
  // The view (and with it the report control) comes first.
  QWidget* view = context.createView ? context.createView(this) : nullptr;
  if (view == nullptr) return -1;
  setCentralWidget(view);

  visual_manager::SetDefaultManager();
  visual_manager::SetStyle(static_cast<int>(visual_manager::Scheme::Black));

  m_wndMenuBar = new MenuBar(this);
  const bool menuCreated = m_wndMenuBar->CreateFromMenu(
      IDR_MAINFRAME, [this](int commandId, const QString& text) { return EnsureCommand(commandId, text); });
  if (!menuCreated) return -1;
  m_wndMenuBar->installEventFilter(this);
  for (int i = 0; i < m_wndMenuBar->ButtonCount(); ++i) {
    QMenu* menu = m_wndMenuBar->Menu(i);
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnUpdateCommandUI(menu); });
    connect(menu, &QMenu::aboutToHide, this, [this] { ShowMessageFor(AFX_IDS_IDLEMESSAGE); });
  }
  MenuBar::SetForceMenuFocus(false);

  m_wndStatusBar = new StatusBar(this);
  setStatusBar(m_wndStatusBar);
  if (!m_wndStatusBar->SetIndicators(kIndicators)) return -1;
  m_wndStatusBar->WatchLockKeys();

  setWindowTitle(LookupText(u"REPORTS", u"IDS_REPORTS_001"));

  m_wndMenuBar->setAllowedAreas(Qt::AllToolBarAreas);
  addToolBar(Qt::TopToolBarArea, m_wndMenuBar);

  // After the visual manager, which resets the docking mode.
  visual_manager::SetDockingMode(visual_manager::DockingMode::Smart);
  ApplyDockingMode();
  return 0;
}

void CMainFrame::ApplyDockingMode() {
  // Smart docking: bars and panes nest, tab and move in groups, with animated drop guides.
  if (visual_manager::CurrentDockingMode() == visual_manager::DockingMode::Smart) {
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks |
                   QMainWindow::GroupedDragging);
  } else {
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  }
}

QString CMainFrame::LookupText(const char16_t* section, const char16_t* key) const {
  return m_lookupText ? m_lookupText(section, key) : QString();
}

QAction* CMainFrame::EnsureCommand(int id, const QString& text) {
  if (QAction* existing = m_commands.value(id, nullptr)) return existing;
  auto* action = new QAction(text, this);
  BindCommand(action, id);
  action->setToolTip(ToolTipOf(id).isEmpty() ? text : ToolTipOf(id));
  action->setEnabled(HasHandler(id));
  connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  m_commands.insert(id, action);
  return action;
}

bool CMainFrame::LoadAccelTable(int resourceId) {
  const auto table = res::LoadAcceleratorTable(resourceId);
  if (table.empty()) return false;
  for (const res::AcceleratorResource& entry : table) {
    QAction* action = EnsureCommand(entry.commandId, ToolTipOf(entry.commandId));
    QList<QKeySequence> keys = action->shortcuts();
    keys.append(QKeySequence(entry.keys));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!actions().contains(action)) addAction(action);
  }
  return true;
}

void CMainFrame::OnUpdateCommandUI(QMenu* menu) {
  for (QAction* action : menu->actions()) UpdateItemText(action);
}

// About and Exit carry the language pack's texts; the other items keep the resource's.
void CMainFrame::UpdateItemText(QAction* action) {
  const auto id = CommandIdOf(action);
  if (id == ID_APP_ABOUT) action->setText(LookupText(u"REPORTS", u"IDS_REPORTS_005"));
  if (id == ID_APP_EXIT) action->setText(LookupText(u"REPORTS", u"IDS_REPORTS_003"));
}

QString CMainFrame::GetMessageString(int id) const {
  switch (id) {
    case AFX_IDS_IDLEMESSAGE: return LookupText(u"REPORTS", u"AFX_IDS_IDLEMESSAGE");
    case ID_APP_ABOUT: return LookupText(u"REPORTS", u"ID_APP_ABOUT");
    case ID_APP_EXIT: return LookupText(u"REPORTS", u"ID_APP_EXIT");
    default: break;
  }
  const QString prompt = res::LoadResourceString(id);
  return prompt.section(QLatin1Char('\n'), 0, 0);
}

QWidget* CMainFrame::View() const { return centralWidget(); }

bool CMainFrame::OnCommand(int id) {
  if (id == ID_VIEW_CUSTOMIZE) {
    OnCustomize();
    return true;
  }
  return m_commandRouter ? m_commandRouter(id) : false;
}

void CMainFrame::SetCommandRouter(std::function<bool(int)> router) { m_commandRouter = std::move(router); }

void CMainFrame::OnCustomize() {
  // Modeless, and not kept: the dialog deletes itself when it closes.
  auto* dialog = new CustomizeDialog(this, true,
                                     AFX_CUSTOMIZE_MENU_SHADOWS | AFX_CUSTOMIZE_TEXT_LABELS |
                                         AFX_CUSTOMIZE_MENU_ANIMATIONS | AFX_CUSTOMIZE_NOHELP);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

UserToolBar* CMainFrame::CreateUserToolBar(const QString& objectName, const QString& title) {
  if (title.trimmed().isEmpty() || UserToolBars().size() >= kMaxUserToolBars) return nullptr;
  if (findChild<QToolBar*>(objectName, Qt::FindDirectChildrenOnly) != nullptr) return nullptr;
  auto* toolBar = new UserToolBar(objectName, title.left(kMaxStoredTextLength), this);
  toolBar->SetTextLabels(m_textLabels);
  toolBar->installEventFilter(this);
  connect(toolBar, &UserToolBar::commandRequested, this, [this](int id) { OnCommand(id); });
  // A button shows its item's text at once, not only after its menu was first opened.
  connect(toolBar, &UserToolBar::commandAdded, this, [this](QAction* action) { UpdateItemText(action); });
  // A row of its own below the menu bar, which keeps its full width.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, toolBar);
  return toolBar;
}

QToolBar* CMainFrame::OnToolbarCreateNew(const QString& title) {
  UserToolBar* toolBar = CreateUserToolBar(kUserToolBarPrefix + QString::number(m_nextUserToolBar), title);
  if (toolBar == nullptr) return nullptr;
  ++m_nextUserToolBar;
  const QString label = LookupText(u"REPORTS", u"IDS_TOOLBAR_CUSTOMIZE");
  toolBar->EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE, label, true);
  return toolBar;
}

QList<UserToolBar*> CMainFrame::UserToolBars() const {
  return findChildren<UserToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void CMainFrame::DeleteUserToolBar(UserToolBar* toolBar) {
  if (toolBar == nullptr || toolBar->parent() != this) return;
  removeToolBar(toolBar);
  toolBar->deleteLater();
  toolBar->setParent(nullptr);  // gone from UserToolBars() at once
}

void CMainFrame::SetToolBarTextLabels(bool show) {
  m_textLabels = show;
  for (UserToolBar* toolBar : UserToolBars()) toolBar->SetTextLabels(show);
}

void CMainFrame::SaveBarState() const {
  WorkspaceState state;
  state.geometry = saveGeometry();
  state.windowState = saveState(kWorkspaceLayoutVersion);
  if (m_wndMenuBar != nullptr) {
    for (int i = 0; i < m_wndMenuBar->ButtonCount(); ++i) state.menuBarTitles.append(m_wndMenuBar->ButtonText(i));
  }
  for (UserToolBar* toolBar : UserToolBars()) {
    state.userToolBars.append({toolBar->objectName(), toolBar->windowTitle(), toolBar->CommandIds()});
  }
  SaveWorkspaceState(state);
}

bool CMainFrame::LoadBarState() {
  const std::optional<WorkspaceState> state = LoadWorkspaceState();
  if (!state) return false;
  for (const UserToolBarState& stored : state->userToolBars) {
    if (!stored.objectName.startsWith(kUserToolBarPrefix)) continue;
    bool numbered = false;
    const int number = stored.objectName.mid(kUserToolBarPrefix.size()).toInt(&numbered);
    if (!numbered || number <= 0) continue;
    UserToolBar* toolBar = CreateUserToolBar(stored.objectName, stored.title);
    if (toolBar == nullptr) continue;
    m_nextUserToolBar = std::max(m_nextUserToolBar, number + 1);
    toolBar->EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE, LookupText(u"REPORTS", u"IDS_TOOLBAR_CUSTOMIZE"),
                                   true);
    // Only commands of the frame's menus can be on a user's bar.
    for (int id : stored.commandIds) {
      if (id == ID_APP_ABOUT || id == ID_APP_EXIT) toolBar->AddCommand(CommandAction(id));
    }
  }
  if (m_wndMenuBar != nullptr) {
    for (int i = 0; i < state->menuBarTitles.size(); ++i) m_wndMenuBar->SetButtonText(i, state->menuBarTitles[i]);
  }
  if (!state->geometry.isEmpty()) restoreGeometry(state->geometry);
  if (!state->windowState.isEmpty()) restoreState(state->windowState, kWorkspaceLayoutVersion);
  return true;
}

void CMainFrame::KeepOnScreen() {
  // A layout stored at another scale or on a larger screen can be bigger than
  // this screen, or placed beyond it; Qt restores it as it was. Shrink and
  // move it so the whole window, title bar first, is on the screen.
  if (isMaximized() || isFullScreen()) return;
  const QRect client = geometry();
  const QScreen* screen = QGuiApplication::screenAt(client.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // Before the window is shown its frame is not known: allow for a title bar
  // of the style's height and thin borders.
  const QRect outer = frameGeometry();
  QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                 outer.bottom() - client.bottom());
  if (frame.isNull()) {
    const int border = 4;
    frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + border, border, border);
  }
  const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
  const QSize size = client.size().boundedTo(room).expandedTo(minimumSizeHint()).expandedTo(minimumSize());
  // When even the smallest window is larger than the screen, its top left
  // corner, with the title bar, stays on it.
  const int x =
      std::max(area.left() + frame.left(), std::min(client.left(), area.right() - frame.right() - size.width() + 1));
  const int y =
      std::max(area.top() + frame.top(), std::min(client.top(), area.bottom() - frame.bottom() - size.height() + 1));
  const QRect placed(QPoint(x, y), size);
  if (placed != client) setGeometry(placed);
}

void CMainFrame::ShowMessageFor(int id) {
  if (m_wndStatusBar == nullptr) return;
  QString message = GetMessageString(id);
  if (message.isEmpty() && id != AFX_IDS_IDLEMESSAGE) message = GetMessageString(AFX_IDS_IDLEMESSAGE);
  m_wndStatusBar->SetPaneText(0, message);
}

void CMainFrame::ShowStatusTip(const QString& tip) {
  if (tip.isEmpty()) {
    ShowMessageFor(AFX_IDS_IDLEMESSAGE);
  } else if (const auto id = CommandIdFromStatusTip(tip)) {
    ShowMessageFor(*id);
  } else if (m_wndStatusBar != nullptr) {
    m_wndStatusBar->SetPaneText(0, tip);
  }
}

bool CMainFrame::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      ShowStatusTip(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    case QEvent::WindowActivate:
      if (m_wndStatusBar != nullptr) m_wndStatusBar->UpdateLockIndicators(QueryLockKeyState());
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      // Menus and floating bars are windows of their own: their tips stop
      // there unless the frame, which watches them, takes them.
      ShowStatusTip(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  SaveBarState();
  // The customise dialog belongs to the frame and goes with it.
  for (CustomizeDialog* dialog : findChildren<CustomizeDialog*>()) dialog->close();
  QMainWindow::closeEvent(event);
}

}  // namespace frame
