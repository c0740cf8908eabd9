// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ovalith {

// What the bus library reads when it looks for the session bus.
struct SessionBusLookup {
  const char* address = nullptr;     // DBUS_SESSION_BUS_ADDRESS
  const char* display = nullptr;     // DISPLAY
  const char* runtimeDir = nullptr;  // XDG_RUNTIME_DIR
  const char* path = nullptr;        // PATH
  // Where the bus library looks for dbus-launch before it searches PATH.
  std::string launcherDir = "/usr/bin";
};

// Where the desktop gives no session bus, the bus library (libdbus) looks
// for the user's bus socket, $XDG_RUNTIME_DIR/bus, and where none is there
// and an X display is, tries to start a bus: it forks and runs dbus-launch.
// Where dbus-launch is not installed that start cannot succeed, and the
// fork of a grown program is most of what a start without a bus waits for
// (the toolkit's screen-reader support looks for the bus as the first
// control gets its text). In that case this returns an address where no
// bus can listen, /dev/null, which the library tries and finds refused at
// once, as its own lookup would have ended; not the user's bus socket
// itself: a bus found at an address given outright is joined without the
// check the library's own lookup makes, that the socket is the user's, so
// one that another user put there after this look would be joined. In
// every other case an empty string, and the library looks for the bus as
// it always does.
std::string AddressOfAbsentSessionBus(const SessionBusLookup& lookup);

// Sets DBUS_SESSION_BUS_ADDRESS to AddressOfAbsentSessionBus of this
// process's environment, where that is not empty. Call before any thread
// starts: the environment is changed.
void NameAbsentSessionBus();

}  // namespace ovalith
