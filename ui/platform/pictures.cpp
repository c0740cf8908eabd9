// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/pictures.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImageReader>
#include <QString>

#include "ui/platform/raw_pictures.h"

namespace ovalith {

namespace {

// "skin.gif" -> "skin@2x.gif"
QByteArray TwiceName(const char* name) {
  QByteArray file(name);
  const qsizetype dot = file.lastIndexOf('.');
  // A name without a dot gets the suffix at its end: "skin" becomes "skin@2x".
  return file.insert(dot < 0 ? file.size() : dot, "@2x");
}

// The application's ratio is the highest of its screens, so one scaled screen is enough. Before
// the application object exists, nothing counts as scaled.
bool ScreensScaled() { return qGuiApp && qGuiApp->devicePixelRatio() > 1.0; }

QPixmap LoadTwice(const char* name) {
  QPixmap sharp = LoadPicture(TwiceName(name).constData());
  // At ratio 2 a picture 32 pixels wide takes up 16 in the layout, as the plain one does. A null
  // pixmap goes back as it is and tells the caller that there is no variant.
  if (!sharp.isNull()) sharp.setDevicePixelRatio(2.0);
  return sharp;
}

}  // namespace

QPixmap LoadPicture(const char* name) {
  // The window's own pictures are shown from the build's ready pixels.
  if (const QImage raw = RawPicture(name); !raw.isNull()) return QPixmap::fromImage(raw, Qt::NoOpaqueDetection);
  const QByteArray file(name);
  QImageReader reader(QStringLiteral(":/") + QString::fromLatin1(file), file.mid(file.lastIndexOf('.') + 1));
  // With detection off only the format given is tried; a resource that is absent or does not
  // decode ends as a null pixmap.
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

QPixmap LoadScreenPicture(const char* name) {
  if (ScreensScaled()) {
    const QPixmap sharp = LoadTwice(name);
    if (!sharp.isNull()) return sharp;
  }
  return LoadPicture(name);
}

std::vector<PicturePiece> LoadScreenPieces(const char* name) {
  if (ScreensScaled()) {
    const QPixmap sharp = LoadTwice(name);
    if (!sharp.isNull()) return {{QPoint(0, 0), sharp}};
  }
  std::vector<PicturePiece> pieces;
  // Taken as they are: an opaque piece is not scanned and copied into an
  // opaque format (the pixels blend the same either way).
  for (const RawPiece& piece : RawPieces(name))
    pieces.push_back({piece.at, QPixmap::fromImage(piece.pixels, Qt::NoOpaqueDetection)});
  // RawPieces is empty for a name it has no block for and for a block it refuses. The list
  // returned thus has at least one piece, though that piece's pixmap can be null.
  if (pieces.empty()) pieces.push_back({QPoint(0, 0), LoadPicture(name)});
  return pieces;
}

QIcon LoadProgramIcon() {
  QIcon icon;
  for (const char* name : {"icon_16.png", "icon_22.png", "icon_24.png", "icon_32.png", "icon_48.png", "icon_64.png"})
    icon.addPixmap(LoadPicture(name));
  return icon;
}

QIcon LoadTrayIcon() {
  QIcon icon(LoadPicture("tray_icon.png"));
  // Where the variant did not load, addPixmap ignores the null pixmap and the icon keeps its plain
  // size.
  if (ScreensScaled()) icon.addPixmap(LoadTwice("tray_icon.png"));
  return icon;
}

}  // namespace ovalith
