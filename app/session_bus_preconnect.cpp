// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_bus_preconnect.h"

#include <QDBusConnection>

#include <system_error>

namespace ovalith {

SessionBusPreconnect::SessionBusPreconnect() {
  try {
    connecting_ = std::thread([] { QDBusConnection::sessionBus(); });
  } catch (const std::system_error&) {
    // No second thread: the window connects as it always did.
  }
}

SessionBusPreconnect::~SessionBusPreconnect() {
  if (connecting_.joinable()) connecting_.join();
}

}  // namespace ovalith
