#pragma once
// The module's main window: the report view as its client, a dockable menu
// bar, a status bar with the message pane and the lock indicators. Every text
// that follows the console's language is read from the language pack at the
// moment it is applied: the caption and menu titles once, the About and Exit
// item texts at every menu update, the prompts at every request.

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class QToolBar;

namespace frame {

class MenuBar;
class StatusBar;
class UserToolBar;

// What the frame asks of the application that builds it: the language-pack
// text of a window element (read anew at every call), and the handling of the
// commands the frame does not handle itself.
struct FrameServices {
  std::function<QString(const char16_t* section, const char16_t* key)> lookupText;
  std::function<bool(int commandId)> routeCommand;
};

struct CCreateContext {
  // Creates the frame's view as a child of `parent`; null when the view cannot be created.
  std::function<QWidget*(QWidget* parent)> createView;
};

// The customise dialog's option flags, as the framework numbers them.
inline constexpr unsigned AFX_CUSTOMIZE_MENU_SHADOWS = 0x0001;
inline constexpr unsigned AFX_CUSTOMIZE_TEXT_LABELS = 0x0002;
inline constexpr unsigned AFX_CUSTOMIZE_MENU_ANIMATIONS = 0x0004;
inline constexpr unsigned AFX_CUSTOMIZE_NOHELP = 0x0008;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(FrameServices services, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Creates the window: PreCreateWindow, OnCreate (view through the context
  // first, then visual manager scheme 1, menu bar, status bar, indicators,
  // caption, docking), the accelerators, the saved bar state, then the two
  // menu titles. False when any step fails; the frame then shows nothing.
  bool LoadFrame(int resourceId, const CCreateContext& context);

  // The prompt for `id`: 57345 (idle), 57664 (About) and 57665 (Exit) from the
  // language pack, whole; any other from the string table up to its first line feed.
  QString GetMessageString(int id) const;

  QWidget* View() const;
  MenuBar* GetMenuBar() const { return m_wndMenuBar; }
  StatusBar* GetStatusBar() const { return m_wndStatusBar; }

  // The one action of command `id`; null for a command the frame does not know.
  QAction* CommandAction(int id) const { return m_commands.value(id, nullptr); }

  // A command sent to the window: the frame's own (126, customise), else
  // routed to the application object.
  bool OnCommand(int id);

  // Where commands go that the frame does not handle itself; the services'
  // router by default. Tests put a recorder here.
  void SetCommandRouter(std::function<bool(int)> router);

  // The new-tool-bar request of the customise dialog: creates the bar and
  // gives it a customise button labelled from the language pack. Null when no
  // bar can be made.
  QToolBar* OnToolbarCreateNew(const QString& title);
  QList<UserToolBar*> UserToolBars() const;
  void DeleteUserToolBar(UserToolBar* toolBar);

  // The customise dialog's options that apply to the bars.
  void SetToolBarTextLabels(bool show);
  bool ToolBarTextLabels() const { return m_textLabels; }

  // The bar and window layout in the per-user store.
  void SaveBarState() const;
  bool LoadBarState();

 protected:
  virtual bool PreCreateWindow();
  virtual int OnCreate(const CCreateContext& context);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QString LookupText(const char16_t* section, const char16_t* key) const;
  QAction* EnsureCommand(int id, const QString& text);
  bool LoadAccelTable(int resourceId);
  void OnUpdateCommandUI(QMenu* menu);
  void UpdateItemText(QAction* action);
  void OnCustomize();
  UserToolBar* CreateUserToolBar(const QString& objectName, const QString& title);
  void ShowMessageFor(int id);
  void ShowStatusTip(const QString& tip);
  void ApplyDockingMode();
  void KeepOnScreen();

  MenuBar* m_wndMenuBar = nullptr;
  StatusBar* m_wndStatusBar = nullptr;
  QHash<int, QAction*> m_commands;
  std::function<QString(const char16_t*, const char16_t*)> m_lookupText;
  std::function<bool(int)> m_commandRouter;
  int m_nextUserToolBar = 1;
  bool m_textLabels = true;
};

}  // namespace frame
