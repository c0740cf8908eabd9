#pragma once

#include <QIcon>
#include <QPixmap>

// Loads one of the compiled-in pictures ("skin.gif", "window_icon.png", ...).
// The format comes from the name and is not sniffed, so Qt loads at most the
// one image plugin it needs (GIF) instead of every plugin at start-up.
QPixmap LoadPicture(const char* name);

// The program's icon in every size of the installed theme icon, so the window
// and the desktop's menu entry show the same picture.
QIcon LoadProgramIcon();
