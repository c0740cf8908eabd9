// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;

namespace ovalith {

// Asks the window manager to frame a message box as a dialog: its title and
// a close button, nothing to minimise or maximise (the Motif hints say so;
// a window manager that keeps other buttons on every dialog still gets them),
// and wide enough for the whole title beside an icon and three buttons.
void FrameAsDialog(QMessageBox& box);

}  // namespace ovalith
