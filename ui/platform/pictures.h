// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPoint>

#include <vector>

namespace ovalith {

// Loads one of the compiled-in pictures ("skin.gif", "tray_icon.png", ...).
// The format comes from the name and is not sniffed, so Qt loads at most the
// one image plugin it needs (GIF) instead of every plugin at start-up.
QPixmap LoadPicture(const char* name);

// The picture for the screens the window is on: where they are scaled above
// 100%, its variant drawn at twice the size ("skin@2x.gif") where there is
// one, so the skin stays crisp; otherwise the picture itself.
QPixmap LoadScreenPicture(const char* name);

// One visible part of a picture and its place in it.
struct PicturePiece {
  QPoint at;
  QPixmap pixmap;
};

// The picture for the screens the window is on, as the parts that show: on
// scaled screens the sharp variant whole; otherwise the compiled-in pieces
// (the skin's title band and frame sides, so its see-through inside is
// neither held nor blended); a picture kept whole is one piece at 0,0.
std::vector<PicturePiece> LoadScreenPieces(const char* name);

// The program's icon for the window, in the theme icon's sizes up to 64
// pixels (the window manager's and the task bar's; the larger ones, 73% of
// its pixels, only the desktop's menu shows, from the installed theme icon).
QIcon LoadProgramIcon();

// The tray icon at 16 pixels and, for scaled screens, drawn at 32.
QIcon LoadTrayIcon();

}  // namespace ovalith
