// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/skin_picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace ovalith {

// Shows a picture from placed pieces: setPieces hands a lone piece at 0,0 to QLabel and leaves
// pieces_ empty, which paintEvent takes as the sign to let QLabel draw.
void SkinPicture::setPieces(std::vector<PicturePiece> pieces) {
  if (pieces.size() == 1 && pieces.front().at == QPoint(0, 0)) {
    pieces_.clear();
    setPixmap(pieces.front().pixmap);
    return;
  }
  pieces_ = std::move(pieces);
  update();
}

void SkinPicture::paintEvent(QPaintEvent* event) {
  if (pieces_.empty()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  for (const PicturePiece& piece : pieces_) {
    // Device-independent size matches the widget's own coordinates on scaled screens.
    const QRect place(piece.at, piece.pixmap.deviceIndependentSize().toSize());
    if (event->rect().intersects(place)) painter.drawPixmap(piece.at, piece.pixmap);
  }
}

}  // namespace ovalith
