// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

// Pixel-exact comparison of two grabs; on a difference, says where.
inline bool SamePixels(const QImage& a, const QImage& b, QString* why) {
  // Both go to one format without alpha, so images stored differently compare by colour alone.
  const QImage left = a.convertToFormat(QImage::Format_RGB32);
  const QImage right = b.convertToFormat(QImage::Format_RGB32);
  // The loops run over the left image's bounds and read the right one at the same points, so the
  // sizes must agree first.
  if (left.size() != right.size()) {
    *why = QStringLiteral("sizes %1x%2 and %3x%4")
               .arg(left.width())
               .arg(left.height())
               .arg(right.width())
               .arg(right.height());
    return false;
  }
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) {
      if (left.pixel(x, y) != right.pixel(x, y)) {
        *why = QStringLiteral("first different pixel at %1,%2: %3 against %4")
                   .arg(x)
                   .arg(y)
                   .arg(left.pixel(x, y), 8, 16)
                   .arg(right.pixel(x, y), 8, 16);
        return false;
      }
    }
  }
  // On a match the message is left untouched.
  return true;
}
