// The menu bar from the keyboard: F10 or Alt pressed and let go alone open
// the first menu, Left and Right move between open menus, and a title never
// stays pressed once its menu is gone. A menu runs its own event loop, so
// what happens while one is open is scripted to run inside it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "frame/main_frame.h"
#include "frame/menu_bar.h"
#include "tests/frame/frame_fixture.h"

namespace frametest {
namespace {

// Notes the index of every menu that opens; the n-th one to open gets the
// n-th key (Escape once the keys run out, so no menu stays open).
class MenuScript {
 public:
  MenuScript(frame::MenuBar* bar, std::vector<Qt::Key> keys) : m_keys(std::move(keys)) {
    for (int i = 0; i < bar->ButtonCount(); ++i) {
      QMenu* menu = bar->Menu(i);
      QObject::connect(menu, &QMenu::aboutToShow, menu, [this, i, menu] {
        QTimer::singleShot(10, menu, [this, i, menu] {
          opened.append(i);
          const Qt::Key key = m_next < m_keys.size() ? m_keys[m_next++] : Qt::Key_Escape;
          QTest::keyClick(menu, key);
          // A key the menu does not act on must not leave the test waiting in its loop.
          QTimer::singleShot(1000, menu, [menu] {
            if (menu->isVisible()) menu->close();
          });
        });
      });
    }
  }
  QList<int> opened;

 private:
  std::vector<Qt::Key> m_keys;
  size_t m_next = 0;
};

// `modifiers` as the platform gives them, held before the event; for a
// modifier key the event itself then carries the state after it.
void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, key, modifiers);
  QApplication::sendEvent(to, &event);
}

class MenuKeys : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    m_frame = LoadedFrame();
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    m_bar = m_frame->GetMenuBar();
    ASSERT_GE(m_bar->ButtonCount(), 2);
  }
  QWidget* target() const { return m_frame->focusWidget() != nullptr ? m_frame->focusWidget() : m_frame.get(); }
  void ExpectNoTitlePressed() {
    for (int i = 0; i < m_bar->ButtonCount(); ++i) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !m_bar->Button(i)->isDown(); }, 2000));
      EXPECT_FALSE(m_bar->Menu(i)->isVisible()) << i;
    }
  }
  std::unique_ptr<CMainFrame> m_frame;
  frame::MenuBar* m_bar = nullptr;
};

TEST_F(MenuKeys, F10OpensTheFirstMenuAndRightAndLeftWalkTheMenus) {
  const int last = m_bar->ButtonCount() - 1;
  MenuScript script(m_bar, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left});
  SendKey(target(), QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return script.opened.size() == 4; }, 5000)) << script.opened.size();
  // Right to the second, Left back to the first, Left round to the last; Escape there.
  EXPECT_EQ(script.opened, (QList<int>{0, 1, 0, last}));
  ExpectNoTitlePressed();
}

TEST_F(MenuKeys, AltAloneOpensTheFirstMenuButNotAsPartOfAShortcut) {
  MenuScript script(m_bar, {});
  SendKey(target(), QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
  SendKey(target(), QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return script.opened.size() == 1; }, 5000)) << script.opened.size();
  EXPECT_EQ(script.opened.first(), 0);
  ExpectNoTitlePressed();

  SendKey(target(), QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
  SendKey(target(), QEvent::KeyPress, Qt::Key_X, Qt::AltModifier);
  SendKey(target(), QEvent::KeyRelease, Qt::Key_X, Qt::AltModifier);
  SendKey(target(), QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  QTest::qWait(200);
  EXPECT_EQ(script.opened.size(), 1) << "Alt+X is not a lone Alt";
}

}  // namespace
}  // namespace frametest
