#pragma once
// The customise dialog (modeless): the frame's menu commands by category, the
// tool bars with New, Rename and Delete, and the options its flags allow.
// Its texts are the framework's, in Korean like the rest of the resources.

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace frame {

class CMainFrame;

class CustomizeDialog : public QDialog {
  Q_OBJECT

 public:
  // `menuCommands`: offer the commands of the frame's menus. `flags`: the
  // AFX_CUSTOMIZE_* option flags.
  CustomizeDialog(CMainFrame* frame, bool menuCommands, unsigned flags);

  unsigned Flags() const { return m_flags; }

  // The categories (menu titles) and the command ids under each.
  QStringList Categories() const;
  QList<int> CommandsOf(int category) const;

  // The New button's work after the name prompt: asks the frame for a new tool
  // bar (its TOOLBAR_CREATE) and lists it. Null when the frame makes none.
  QToolBar* CreateToolBar(const QString& name);

  // Puts command `commandId` on the user's tool bar `toolBar`; false when either is not the frame's.
  bool AddCommandToToolBar(int commandId, QToolBar* toolBar);

  // The option controls the flags allow (null when left out).
  QCheckBox* MenuShadowsOption() const { return m_menuShadows; }
  QCheckBox* TextLabelsOption() const { return m_textLabels; }
  QComboBox* MenuAnimationsOption() const { return m_menuAnimations; }
  QPushButton* HelpButton() const { return m_help; }

 private:
  QWidget* BuildCommandsPage(bool menuCommands);
  QWidget* BuildToolBarsPage();
  QWidget* BuildOptionsPage();
  void FillToolBarLists();
  void ShowCommandsOf(int category);
  void OnNewToolBar();
  void OnRenameToolBar();
  void OnDeleteToolBar();
  void OnAddCommand();
  QString NextToolBarName() const;

  QPointer<CMainFrame> m_frame;
  unsigned m_flags;
  struct Category {
    QString title;
    QList<int> commands;
  };
  QList<Category> m_categories;
  QTabWidget* m_tabs = nullptr;
  QListWidget* m_categoryList = nullptr;
  QListWidget* m_commandList = nullptr;
  QComboBox* m_targetToolBar = nullptr;
  QListWidget* m_toolBarList = nullptr;
  QCheckBox* m_menuShadows = nullptr;
  QCheckBox* m_textLabels = nullptr;
  QComboBox* m_menuAnimations = nullptr;
  QPushButton* m_help = nullptr;
};

}  // namespace frame
