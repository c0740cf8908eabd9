// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The skin, the bottom frame and the radio cover ("skin.gif",
// "frame_bottom.gif", "radio_cover.bmp": every picture of the first frame's
// window), compiled in
// by the build as the pixels a window pixmap holds. The image shares the
// program's read-only data; null for any other name or a damaged block.
QImage RawPicture(const char* name);
