// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: decodes a picture with Qt's own reader and writes the pixels in
// the form a window pixmap holds them, so the program can show them without a
// decoder, a format conversion or a copy.
//
//   raw_picture IN OUT [X,Y,W,H ...]
//
// With rectangles, only those pieces of the picture are kept, and the step
// fails unless every pixel outside them is fully transparent: a picture that
// is mostly see-through (the skin) is kept as its visible parts, so showing it
// reads and holds only those.
//
// OUT: the bytes "OVRP", the number of pieces, then for each piece its x, y,
// width, height and QImage format, all as 32-bit native integers; then each
// piece's rows in turn, without padding.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRect>
#include <QSaveFile>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: raw_picture IN OUT [X,Y,W,H ...]\n");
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

  std::vector<QRect> pieces;
  for (int i = 3; i < argc; ++i) {
    int x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(argv[i], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0 ||
        !held.rect().contains(QRect(x, y, w, h))) {
      std::fprintf(stderr, "raw_picture: %s is no piece of %s\n", argv[i], argv[1]);
      return 2;
    }
    pieces.emplace_back(x, y, w, h);
  }
  if (pieces.empty()) pieces.push_back(held.rect());
  const QImage argb = held.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      bool kept = false;
      for (const QRect& piece : pieces) kept = kept || piece.contains(x, y);
      if (!kept && qAlpha(argb.pixel(x, y)) != 0) {
        std::fprintf(stderr, "raw_picture: pixel (%d, %d) of %s is visible but in no piece\n", x, y, argv[1]);
        return 1;
      }
    }
  }

  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  std::vector<std::uint32_t> header = {0x5052564Fu /* "OVRP" */, static_cast<std::uint32_t>(pieces.size())};
  for (const QRect& piece : pieces) {
    for (int value : {piece.x(), piece.y(), piece.width(), piece.height(), static_cast<int>(held.format())})
      header.push_back(static_cast<std::uint32_t>(value));
  }
  const auto headerBytes = static_cast<qint64>(header.size() * sizeof(std::uint32_t));
  bool written = out.write(reinterpret_cast<const char*>(header.data()), headerBytes) == headerBytes;
  for (const QRect& piece : pieces) {
    const qint64 row = qint64(piece.width()) * 4;
    for (int y = piece.top(); y <= piece.bottom() && written; ++y)
      written = out.write(reinterpret_cast<const char*>(held.constScanLine(y)) + piece.x() * 4, row) == row;
  }
  if (!written || !out.commit()) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
