// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include <vector>

#include "ui/platform/pictures.h"

namespace ovalith {

// A picture shown as its visible pieces: one piece at 0,0 is the label's own
// pixmap; several are drawn each at its place, and whatever lies between them
// shows through, as it would through the whole picture's transparent pixels.
class SkinPicture : public QLabel {
 public:
  explicit SkinPicture(QWidget* parent = nullptr) : QLabel(parent) {}
  void setPieces(std::vector<PicturePiece> pieces);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PicturePiece> pieces_;
};

}  // namespace ovalith
