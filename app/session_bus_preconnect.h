// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace ovalith {

// Connects to the desktop's session bus on a second thread while the window
// is built. The toolkit's screen-reader support connects to it as the
// first control gets its text, and the window's thread waits there until
// the bus answers (or, where no bus is given, until an attempt to start one
// has failed): begun earlier, that wait is mostly over when the window gets
// there, since the window asks for the same connection. Only on the
// platforms where that support connects (X11, Wayland). Needs the
// application object.
class SessionBusPreconnect {
 public:
  SessionBusPreconnect();
  // Waits until the attempt is over; by then long since, as the window's
  // screen-reader support waited for the same connection.
  ~SessionBusPreconnect();
  SessionBusPreconnect(const SessionBusPreconnect&) = delete;
  SessionBusPreconnect& operator=(const SessionBusPreconnect&) = delete;

 private:
  std::thread connecting_;
};

}  // namespace ovalith
