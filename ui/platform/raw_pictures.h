// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>

#include <vector>

namespace ovalith {

// The skin, the bottom frame and the radio cover ("skin.gif",
// "frame_bottom.gif", "radio_cover.bmp": every picture of the first frame's
// window) and the window's and the tray's icons at one scale, compiled in by
// the build as the pixels a window pixmap holds: no decoder runs at start-up.
// The images share the program's read-only data.

// One visible part of a picture and its place in it.
struct RawPiece {
  QPoint at;
  QImage pixels;
};

// The picture's visible parts: the skin, mostly see-through, is kept as its
// title band and the two sides of its frame; the others whole. Every pixel
// outside the pieces is fully transparent. Empty for any other name or a
// damaged block.
std::vector<RawPiece> RawPieces(const char* name);

// The picture whole where it is kept as one piece; null otherwise.
QImage RawPicture(const char* name);

}  // namespace ovalith
