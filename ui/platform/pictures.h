// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// Loads one of the compiled-in pictures ("skin.gif", "tray_icon.png", ...).
// The format comes from the name and is not sniffed, so Qt loads at most the
// one image plugin it needs (GIF) instead of every plugin at start-up.
QPixmap LoadPicture(const char* name);

// The picture for the screens the window is on: where they are scaled above
// 100%, its variant drawn at twice the size ("skin@2x.gif") where there is
// one, so the skin stays crisp; otherwise the picture itself.
QPixmap LoadScreenPicture(const char* name);

// The program's icon in every size of the installed theme icon, so the window
// and the desktop's menu entry show the same picture.
QIcon LoadProgramIcon();

// The tray icon at 16 pixels and, for scaled screens, drawn at 32.
QIcon LoadTrayIcon();
