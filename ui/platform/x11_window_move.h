// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

class QWindow;

namespace ovalith {

// Asks the X window manager to move the window with the pointer, as a drag
// of a title bar that began where the pointer was `travelled` (in the
// window's pixels) ago: the window then moves by the whole drag, not by the
// part after the drag was recognised. False where there is no X display or
// no window manager that moves windows on request.
bool StartX11WindowMove(QWindow* window, QPoint travelled);

}  // namespace ovalith
