// SPDX-License-Identifier: GPL-3.0-or-later
// The skin, the bottom frame, the radio cover and the icons are shown from pixels the
// build made out of the committed pictures. They must be exactly those
// pictures' pixels, and the window must really take them (a fallback to the
// decoder would go unseen).

#include <QtTest>

#include <QImageReader>
#include <QPainter>

#include "ui/platform/pictures.h"
#include "ui/platform/raw_pictures.h"

using namespace ovalith;

// The committed pictures live in the window library, a static library.
static void InitPictures() { Q_INIT_RESOURCE(resources); }

class RawPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitPictures(); }

  void rawPicturesAreTheCommittedPixels_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("skin") << QStringLiteral("skin.gif");
    QTest::newRow("frame") << QStringLiteral("frame_bottom.gif");
    QTest::newRow("radio cover") << QStringLiteral("radio_cover.bmp");
    for (const char* icon :
         {"tray_icon.png", "icon_16.png", "icon_22.png", "icon_24.png", "icon_32.png", "icon_48.png", "icon_64.png"})
      QTest::newRow(icon) << QString::fromLatin1(icon);
  }

  void rawPicturesAreTheCommittedPixels() {
    QFETCH(QString, name);
    const QByteArray file = name.toLatin1();
    const std::vector<RawPiece> pieces = RawPieces(file.constData());
    QVERIFY(!pieces.empty());

    QImageReader reader(QStringLiteral(":/") + name, file.mid(file.lastIndexOf('.') + 1));
    const QImage decoded = reader.read();
    QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
    // The pieces laid on a see-through canvas are the picture, compared as
    // painted: premultiplied, so a see-through pixel is one whatever colour
    // the file gives it, and one left out of every piece must be see-through.
    QImage laid(decoded.size(), QImage::Format_ARGB32_Premultiplied);
    laid.fill(Qt::transparent);
    QPainter painter(&laid);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const RawPiece& piece : pieces) {
      QVERIFY(decoded.rect().contains(QRect(piece.at, piece.pixels.size())));
      painter.drawImage(piece.at, piece.pixels);
    }
    painter.end();
    const QImage fileArgb = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < fileArgb.height(); ++y) {
      for (int x = 0; x < fileArgb.width(); ++x) {
        if (laid.pixel(x, y) != fileArgb.pixel(x, y))
          QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
      }
    }
    // The pixmap holds the pixels in the raw form already: no conversion.
    for (const RawPiece& piece : pieces)
      QCOMPARE(piece.pixels.format(), QPixmap::fromImage(decoded).toImage().format());
  }

  void theSkinKeepsOnlyItsVisibleParts() {
    // The title band and the frame's two sides: an eighth of the picture.
    qsizetype kept = 0;
    for (const RawPiece& piece : RawPieces("skin.gif")) kept += piece.pixels.sizeInBytes();
    QVERIFY2(kept * 8 < 300 * 603 * 4, qPrintable(QString::number(kept)));
  }

  void thePictureLoaderTakesTheRawPixels() {
    for (const char* name : {"frame_bottom.gif", "radio_cover.bmp", "tray_icon.png", "icon_16.png", "icon_64.png"}) {
      const QPixmap shown = LoadPicture(name);
      // Shared with the compiled-in block, neither decoded nor copied.
      QVERIFY2(shown.toImage().constBits() == RawPicture(name).constBits(), name);
    }
    const std::vector<PicturePiece> skin = LoadScreenPieces("skin.gif");
    const std::vector<RawPiece> raw = RawPieces("skin.gif");
    QCOMPARE(skin.size(), raw.size());
    for (size_t i = 0; i < skin.size(); ++i) {
      QCOMPARE(skin[i].at, raw[i].at);
      QVERIFY2(skin[i].pixmap.toImage().constBits() == raw[i].pixels.constBits(), qPrintable(QString::number(i)));
    }
    // The pictures only scaled screens or the desktop's menu need are decoded.
    for (const char* name : {"tray_icon@2x.png", "icon_128.png", "skin@2x.gif"}) {
      QVERIFY2(RawPicture(name).isNull(), name);
      QVERIFY2(!LoadPicture(name).isNull(), name);
    }
  }
};

QTEST_MAIN(RawPicturesTest)
#include "raw_pictures_test.moc"
