// SPDX-License-Identifier: GPL-3.0-or-later
// The skin, the bottom frame and the radio cover are shown from pixels the
// build made out of the committed pictures. They must be exactly those
// pictures' pixels, and the window must really take them (a fallback to the
// decoder would go unseen).

#include <QtTest>

#include <QImageReader>

#include "ui/platform/pictures.h"
#include "ui/platform/raw_pictures.h"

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
  }

  void rawPicturesAreTheCommittedPixels() {
    QFETCH(QString, name);
    const QByteArray file = name.toLatin1();
    const QImage raw = RawPicture(file.constData());
    QVERIFY(!raw.isNull());

    QImageReader reader(QStringLiteral(":/") + name, file.mid(file.lastIndexOf('.') + 1));
    const QImage decoded = reader.read();
    QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(raw.size(), decoded.size());
    // Compared as painted: premultiplied, so a see-through pixel is one
    // whatever colour the file gives it.
    const QImage rawArgb = raw.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage fileArgb = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < fileArgb.height(); ++y) {
      for (int x = 0; x < fileArgb.width(); ++x) {
        if (rawArgb.pixel(x, y) != fileArgb.pixel(x, y))
          QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
      }
    }
    // The pixmap holds the pixels in the raw form already: no conversion.
    QCOMPARE(raw.format(), QPixmap::fromImage(decoded).toImage().format());
  }

  void thePictureLoaderTakesTheRawPixels() {
    for (const char* name : {"skin.gif", "frame_bottom.gif", "radio_cover.bmp"}) {
      const QPixmap shown = LoadPicture(name);
      // Shared with the compiled-in block, neither decoded nor copied.
      QVERIFY2(shown.toImage().constBits() == RawPicture(name).constBits(), name);
    }
    QVERIFY(RawPicture("tray_icon.png").isNull());
    QVERIFY(!LoadPicture("tray_icon.png").isNull());
  }
};

QTEST_MAIN(RawPicturesTest)
#include "raw_pictures_test.moc"
