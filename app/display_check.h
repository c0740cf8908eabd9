// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ovalith {

// Guards the application object's connection to the window system. Without
// a usable display the toolkit aborts with several lines about platform
// plugins; while a DisplayCheck lives, that abort becomes one plain line on
// stderr, the toolkit's own reason under it (what the X libraries wrote to
// stderr, the messages the toolkit gave on the way and its fatal one), and
// exit status 1. Until then all of these are held back; once the connection
// stands they are passed on (passed()). Where the toolkit connects to an X
// server, a connection of its own is held meanwhile, so that the server
// cannot reset under the toolkit's (display_check.cpp says why).
// It also chooses the platform in a Wayland session (WAYLAND_DISPLAY or
// XDG_SESSION_TYPE=wayland) where neither -platform nor QT_QPA_PLATFORM
// names one: X11 where the X server of DISPLAY answers (XWayland), native
// Wayland otherwise.
class DisplayCheck {
 public:
  // argc and argv as the application object will get them.
  DisplayCheck(int argc, char** argv);
  ~DisplayCheck();

  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // The application object exists: restores the usual message handling.
  void passed();

 private:
  bool active_ = true;
};

}  // namespace ovalith
