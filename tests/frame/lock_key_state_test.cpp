// The lock indicators ask the X server; where no platform answers there is no state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "frame/lock_key_state.h"
#include "frame/status_bar.h"
#include "res/resource.h"

#if defined(REPORTS_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
// Xlib's event-name macros clash with Qt's event types.
#undef KeyPress
#undef KeyRelease
#endif

namespace {

using namespace ::frame;

// With X11 built in and a display present, the test locks and unlocks Caps Lock on the server and
// checks the query follows it. With no display, or without X11, no state is expected.
TEST(LockKeyState, FollowsTheServersCapsLockOrIsUnknown) {
#if defined(REPORTS_HAVE_X11)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) {
    EXPECT_FALSE(QueryLockKeyState().has_value());
    return;
  }
  Display* display = x11->display();
  // Keeps the server's locked modifiers, so the user's Caps Lock is restored after the loop.
  XkbStateRec original{};
  ASSERT_EQ(XkbGetState(display, XkbUseCoreKbd, &original), Success);
  const unsigned wasLocked = original.locked_mods & LockMask;

  for (const unsigned locked : {static_cast<unsigned>(LockMask), 0u}) {
    // XSync makes the server apply the lock before QueryLockKeyState asks for it.
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, locked);
    XSync(display, False);
    const auto state = QueryLockKeyState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->caps, locked != 0);
  }
  XkbLockModifiers(display, XkbUseCoreKbd, LockMask, wasLocked);
  XSync(display, False);
#else
  EXPECT_FALSE(QueryLockKeyState().has_value());
#endif
}

TEST(LockKeyState, LockKeyPressedAnywhereRefreshesTheIndicators) {
  StatusBar statusBar;
  const int panes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  ASSERT_TRUE(statusBar.SetIndicators(panes));
  statusBar.WatchLockKeys();
  // A state the key press must replace with what the platform says.
  statusBar.UpdateLockIndicators(LockKeyState{true, true, true});
  QWidget elsewhere;
  // Sent to an unrelated widget, so the status bar must watch key releases across the application,
  // not just its own events.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
  QApplication::sendEvent(&elsewhere, &release);
  const auto state = QueryLockKeyState();
  // The expected texts come from the same query, so the test holds both offscreen (no state, all
  // panes empty) and on X11.
  EXPECT_EQ(statusBar.GetPaneText(1), state && state->caps ? QStringLiteral("CAP") : QString());
  EXPECT_EQ(statusBar.GetPaneText(2), state && state->num ? QStringLiteral("NUM") : QString());
  EXPECT_EQ(statusBar.GetPaneText(3), state && state->scroll ? QStringLiteral("SCRL") : QString());
}

}  // namespace
