// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/window_placement.h"

#include <algorithm>

namespace ovalith {

std::optional<QPoint> ReachablePlace(const QRect& wanted, int titleHeight, const QList<QRect>& screens) {
  const QRect titleBar(wanted.topLeft(), QSize(wanted.width(), titleHeight));
  const QRect* most = nullptr;
  qint64 mostArea = 0;
  for (const QRect& screen : screens) {
    if (screen.contains(titleBar)) return wanted.topLeft();
    const QRect shown = screen.intersected(wanted);
    // A screen that shows nothing gives an area of 0 and is not chosen; on a tie the earlier
    // screen stays.
    const qint64 area = qint64(shown.width()) * shown.height();
    if (area > mostArea) {
      mostArea = area;
      most = &screen;
    }
  }
  if (!most) return std::nullopt;
  // QRect's right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a window
  // 300 wide wanted at 1800 goes to 1620. The outer max keeps the left edge on the screen when the
  // window is wider than it.
  const int left = std::max(most->left(), std::min(wanted.left(), most->right() + 1 - wanted.width()));
  const int top = std::max(most->top(), std::min(wanted.top(), most->bottom() + 1 - wanted.height()));
  return QPoint(left, top);
}

}  // namespace ovalith
