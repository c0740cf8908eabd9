// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: decodes a picture with Qt's own reader and writes the pixels in
// the form a window pixmap holds them, so the program can show them without a
// decoder, a format conversion or a copy.
//
//   raw_picture IN OUT
//
// OUT is a 16-byte header (the bytes "OVRP", then width, height and QImage
// format as 32-bit native integers) followed by the rows without padding.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSaveFile>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: raw_picture IN OUT\n");
    return 2;
  }
  // A pixmap picks the pixel format the window will hold; no display is needed for that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  const QImage decoded = reader.read();
  if (decoded.isNull()) {
    std::fprintf(stderr, "raw_picture: cannot read %s: %s\n", argv[1], qPrintable(reader.errorString()));
    return 1;
  }
  const QImage held = QPixmap::fromImage(decoded).toImage();
  if (held.depth() != 32) {
    std::fprintf(stderr, "raw_picture: %s is held at %d bits a pixel, not 32\n", argv[1], held.depth());
    return 1;
  }

  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  const std::uint32_t header[4] = {0x5052564Fu /* "OVRP" */, static_cast<std::uint32_t>(held.width()),
                                   static_cast<std::uint32_t>(held.height()),
                                   static_cast<std::uint32_t>(held.format())};
  bool written = out.write(reinterpret_cast<const char*>(header), sizeof header) == sizeof header;
  const qint64 row = qint64(held.width()) * 4;
  for (int y = 0; y < held.height() && written; ++y)
    written = out.write(reinterpret_cast<const char*>(held.constScanLine(y)), row) == row;
  if (!written || !out.commit()) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
