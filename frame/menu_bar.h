#pragma once
// The frame's menu bar: a movable tool bar whose buttons are the menu titles,
// each opening its pop-up. Buttons stack when the bar is docked on a side.
// Assistive technology sees a menu bar of menu items, each holding its pop-up.

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "res/menu_resource.h"

namespace frame {

class MenuBar : public QToolBar {
  Q_OBJECT

 public:
  explicit MenuBar(QWidget* parent = nullptr);

  // One title button per pop-up of menu `menuId`; `actionFor` supplies the
  // action of each item's command. False when the menu resource is missing.
  bool CreateFromMenu(int menuId, const std::function<QAction*(int commandId, const QString& text)>& actionFor);

  // Replaces the title of button `index`; false (nothing changed) without such a button.
  bool SetButtonText(int index, const QString& text);
  QString ButtonText(int index) const;
  int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
  QToolButton* Button(int index) const;
  QMenu* Menu(int index) const;

  // Opens pop-up `index` as a click on its title would (after the current
  // event, since a pop-up runs its own loop). F10, or Alt pressed and let go
  // alone, opens the first; Left and Right in an open pop-up move to the
  // neighbouring one.
  void OpenMenu(int index);

  // Process-wide: whether opening a menu moves the keyboard focus onto the
  // bar. On until a frame switches it off.
  static void SetForceMenuFocus(bool force);
  static bool ForceMenuFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ownsWindowOf(QObject* object) const;
  void afterMenuClosed(QToolButton* button);
  void nameAfterTitles();

  QList<QToolButton*> m_buttons;
  int m_nextMenu = -1;              // the pop-up to open once the current one is closed
  bool m_altAlone = false;          // Alt is down and nothing else was pressed since
  QPointer<QWidget> m_focusBefore;  // where the focus was before the first of a walk of menus opened
};

}  // namespace frame
