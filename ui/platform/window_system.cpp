// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/window_system.h"

#include <QGuiApplication>

namespace ovalith {

namespace {

// The test is by prefix, so a platform name such as "wayland-egl" counts too; on every other
// platform the four answers below are true.
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

bool CanMovePointer() { return !OnWayland(); }

bool CanKeepWindowAbove() { return !OnWayland(); }

bool MinimisedWindowComesBack() { return !OnWayland(); }

bool WindowPlaceIsKnown() { return !OnWayland(); }

}  // namespace ovalith
