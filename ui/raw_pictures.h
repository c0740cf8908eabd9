#pragma once

#include <QImage>

// The skin and the bottom frame ("skin.gif", "frame_bottom.gif"), compiled in
// by the build as the pixels a window pixmap holds. The image shares the
// program's read-only data; null for any other name or a damaged block.
QImage RawPicture(const char* name);
