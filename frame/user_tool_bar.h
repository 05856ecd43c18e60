#pragma once
// A tool bar that the user makes in the customise dialog: command buttons,
// and at its end the customise button that the frame gives it.

#include <QList>
#include <QToolBar>
#include <QToolButton>

class UserToolBar : public QToolBar {
  Q_OBJECT

 public:
  UserToolBar(const QString& objectName, const QString& title, QWidget* parent = nullptr);

  // Adds the button of a command (its action, shared with the frame's menus)
  // before the customise button. A command already on the bar is not doubled.
  void AddCommand(QAction* action);
  void RemoveCommand(int commandId);
  QList<int> CommandIds() const;

  // The customise button: issues `commandId`, labelled `label`; with quick
  // customisation its drop-down also lets the user take buttons off and on.
  void EnableCustomizeButton(bool enable, int commandId, const QString& label, bool quickCustomize);
  QToolButton* CustomizeButton() const { return m_customizeButton; }
  QAction* CustomizeAction() const { return m_customizeAction; }

  // Buttons show their text labels, or follow the style.
  void SetTextLabels(bool show);

 signals:
  void commandRequested(int commandId);
  // A command's button was put on the bar (by the user, or from the stored layout).
  void commandAdded(QAction* action);

 private:
  void FillQuickCustomizeMenu();

  QList<QAction*> m_commands;        // in button order; shared, not owned
  QList<QAction*> m_removedCommands;  // taken off through quick customisation
  QToolButton* m_customizeButton = nullptr;
  QAction* m_customizeButtonSlot = nullptr;  // the bar's action holding the button
  QAction* m_customizeAction = nullptr;
  QMenu* m_customizeMenu = nullptr;
  bool m_quickCustomize = false;
};
