// The frame's menu bar as assistive technology reads it, in the console's
// Korean and English: a named menu bar whose children are menu items named
// by the titles, each holding its named pop-up; and walking the menus with
// Left and Right never lends the keyboard focus to another widget.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "frame/menu_bar.h"
#include "tests/frame/frame_with_control.h"

namespace frametest {
namespace {

// Removes a trailing parenthesised mnemonic such as "(&F)" first, then any ampersand left. So
// "파일(&F)" becomes "파일" and "&File" becomes "File", which is the form the accessible names must
// take.
QString WithoutMnemonic(QString title) {
  title.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
  return title.remove(u'&');
}

// One run of the suite: the console language code passed to Show, and the accessible name the menu
// bar must report in that language.
struct Language {
  const char* code;
  const char* barName;
};

// Shared by both tests and run once per Language. Bar is only meaningful after Show has built the
// frame.
class MenuBarAccess : public FrameWithControl, public ::testing::WithParamInterface<Language> {
 protected:
  frame::MenuBar* Bar() const { return m_frame->GetMenuBar(); }
};

TEST_P(MenuBarAccess, IsANamedMenuBarOfNamedTitlesEachHoldingItsNamedMenu) {
  ASSERT_NO_FATAL_FAILURE(Show(GetParam().code));
  frame::MenuBar* bar = Bar();
  ASSERT_GE(bar->ButtonCount(), 2);
  QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(bar);
  ASSERT_NE(barFace, nullptr);
  EXPECT_EQ(barFace->role(), QAccessible::MenuBar);
  EXPECT_EQ(barFace->text(QAccessible::Name), QString::fromUtf8(GetParam().barName));

  // The titles, in order, among the bar's children (the overflow button may follow).
  QList<QAccessibleInterface*> titles;
  for (int i = 0; i < barFace->childCount(); ++i)
    if (QAccessibleInterface* child = barFace->child(i); child != nullptr && child->role() == QAccessible::MenuItem)
      titles.append(child);
  // The number of menu-item children must equal the number of buttons, so that titles[i] can be
  // paired with button i below.
  ASSERT_EQ(titles.size(), bar->ButtonCount());
  for (int i = 0; i < bar->ButtonCount(); ++i) {
    SCOPED_TRACE(i);
    const QString shown = bar->ButtonText(i);
    // Each accessible title must stand for the very button widget at the same index.
    EXPECT_EQ(titles[i]->object(), bar->Button(i));
    EXPECT_EQ(titles[i]->text(QAccessible::Name), WithoutMnemonic(shown));
    EXPECT_FALSE(titles[i]->text(QAccessible::Name).contains(u'&'));
    EXPECT_EQ(titles[i]->parent(), barFace);
    EXPECT_TRUE(titles[i]->state().hasPopup);
    // Exactly one child per title, its pop-up, whose object must be the menu at the same index and
    // whose name matches the title without mnemonic.
    ASSERT_EQ(titles[i]->childCount(), 1);
    QAccessibleInterface* popup = titles[i]->child(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->object(), bar->Menu(i));
    EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
    EXPECT_EQ(popup->text(QAccessible::Name), WithoutMnemonic(shown));
  }
}

TEST_P(MenuBarAccess, RightAndLeftBetweenMenusNeverFocusAnotherWidget) {
  ASSERT_NO_FATAL_FAILURE(Show(GetParam().code));
  frame::MenuBar* bar = Bar();
  QWidget* findBox = m_viewer->findChild<QWidget*>(QStringLiteral("findBox"));
  ASSERT_NE(findBox, nullptr);
  // The viewer is focused first so that a known widget, kept in before, is the one the focus must
  // come back to. It must not be the find box, or the later check on the find box would prove
  // nothing.
  m_viewer->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 2000));
  const QPointer<QWidget> before = QApplication::focusWidget();
  ASSERT_NE(before.data(), findBox);

  QObject scope;  // ends the connections below with the test
  QList<QPointer<QWidget>> focused;
  // Every focus change during the walk is logged through QPointer, so a widget destroyed meanwhile
  // reads as null rather than dangling.
  QObject::connect(qApp, &QApplication::focusChanged, &scope, [&](QWidget*, QWidget* now) { focused.append(now); });
  QList<int> opened;
  // Right, Left and Left, then Escape for the fourth menu, gives four openings in all, which is
  // the count the wait below expects.
  const QList<Qt::Key> keys{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left};
  for (int i = 0; i < bar->ButtonCount(); ++i) {
    QMenu* menu = bar->Menu(i);
    QObject::connect(menu, &QMenu::aboutToShow, &scope, [&, i, menu] {
      // The key is sent 10 ms after aboutToShow, so it reaches the menu once it is shown and
      // running its own loop.
      QTimer::singleShot(10, &scope, [&, i, menu] {
        // The n-th menu to open takes the n-th key. Once the three keys are used, Escape closes
        // the menu and ends the walk.
        const Qt::Key key = opened.size() < keys.size() ? keys[opened.size()] : Qt::Key_Escape;
        opened.append(i);
        QTest::keyClick(menu, key);
      });
    });
  }
  // A lone F10 press, with no release, is sent straight to the focused widget to open the first
  // menu.
  QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &f10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 4 && QApplication::activePopupWidget() == nullptr; }, 5000))
      << opened.size();
  // A short extra wait lets focus changes that follow the last menu's closing arrive before the
  // log is checked.
  QTest::qWait(50);

  for (const QPointer<QWidget>& widget : focused) {
    EXPECT_NE(widget.data(), findBox) << "the find box took the focus";
    // Menus may hold the focus while open. Any other non-null widget that received it must be the
    // one focused before the walk.
    if (widget != nullptr && qobject_cast<QMenu*>(widget) == nullptr) {
      EXPECT_EQ(widget.data(), before.data())
          << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
  }
  EXPECT_EQ(QApplication::focusWidget(), before.data()) << "the focus is back where it was";
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuBarAccess,
                         ::testing::Values(Language{"KO", "메뉴 모음"}, Language{"EN", "Menu bar"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace frametest
