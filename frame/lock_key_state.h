#pragma once
// The Caps, Num and Scroll Lock states, as far as the window system tells them.

#include <optional>

namespace frame {

struct LockKeyState {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// The current states from the X server's keyboard extension; nullopt where no
// platform answers (offscreen, Wayland, a build without X11).
std::optional<LockKeyState> QueryLockKeyState();

}  // namespace frame
