// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_bus_preconnect.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QString>

#include <system_error>

namespace ovalith {

SessionBusPreconnect::SessionBusPreconnect() {
  // Only where the toolkit's screen-reader support connects to the bus (X11
  // and Wayland): the window waits for this same connection before it shows,
  // so nothing is left to wait for at the end of the run. Elsewhere
  // (offscreen) nothing connects to the bus, and a bus that never answered
  // would hold the end of the run here.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return;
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
