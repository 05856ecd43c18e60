/*
 * Reads the Caps, Num and Scroll Lock indicators from the X keyboard extension when built with X11
 * and running on an X display, and otherwise reports no state.
 */
#include "frame/lock_key_state.h"

#include <QGuiApplication>

#if defined(REPORTS_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace frame {
#endif

#if defined(REPORTS_HAVE_X11)
namespace {

// The indicator named `name` ("Caps Lock", ...) by name, not by bit: keymaps
// number their indicators differently.
bool NamedIndicatorOn(Display* display, const char* name) {
  // With only_if_exists set, a name the server has never interned gives None, which counts as off.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Bool on = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
  return on == True;
}

}  // namespace
#endif

std::optional<LockKeyState> QueryLockKeyState() {
#if defined(REPORTS_HAVE_X11)
  // With no application yet, or on a platform other than X11, the interface is null, so the result
  // is nullopt.
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return std::nullopt;
  Display* display = x11->display();
  LockKeyState state;
  state.caps = NamedIndicatorOn(display, "Caps Lock");
  state.num = NamedIndicatorOn(display, "Num Lock");
  state.scroll = NamedIndicatorOn(display, "Scroll Lock");
  return state;
#else
  return std::nullopt;
#endif
}

}  // namespace frame
