// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace ovalith {

// A launcher shows a busy cursor from the start of a program until the
// program's first window says it has started. A start that brings the running
// window forward and ends shows none: it completes the launcher's notice
// itself, on X11 with the startup-notification "remove" message for its id.
// (On Wayland the running window activates with the start's token, which ends
// the notice there.)
void CompleteStartupNotice(const QByteArray& startupId);

}  // namespace ovalith
