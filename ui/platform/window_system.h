// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ovalith {

// What the window system under the program lets it do. X11 lets a program
// move the pointer and ask the window manager to keep a window above others;
// a Wayland compositor allows neither to ordinary windows.

// The pointer can be moved by the program (QCursor::setPos).
bool CanMovePointer();

// The window can be kept above other windows, changed in place on the
// existing native window.
bool CanKeepWindowAbove();

// A minimised window can be brought back by the user: the window manager
// restores it (task bar, window list). On Wayland a compositor without a task
// bar may leave a minimised window out of reach for good.
bool MinimisedWindowComesBack();

// The window's place on the screen is known to the program: never on Wayland,
// where the compositor alone places windows and tells nobody.
bool WindowPlaceIsKnown();

}  // namespace ovalith
