// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

namespace ovalith {

// Where a window restored at a saved place goes, so that the user can always
// reach it: the saved place while its title bar (the close box at its right
// end) lies wholly inside one screen's available area; otherwise the place
// nearest to it inside the screen that shows most of the window (its top
// left corner where the window is larger than that screen). Nothing where no
// screen shows any of it: the window system then places the window.
std::optional<QPoint> ReachablePlace(const QRect& wanted, int titleHeight, const QList<QRect>& screens);

}  // namespace ovalith
