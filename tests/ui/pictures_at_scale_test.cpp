// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/form_fixture.h"
#include "tests/ui/pictures_at_scale.h"

#include <QtTest>

#include <QApplication>
#include <QImageReader>
#include <QLabel>

using namespace ovalith;

// Above 100% the skin comes from its pictures drawn at twice the size. At
// 200% (the default; OVALITH_TEST_SCALE sets another factor) the window's
// title bar and bottom edge must equal those pixels, which an enlarged 1x
// picture cannot. Clicks land on the keys at every factor.
class PicturesAtScaleTest : public QObject, private FormFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { closeForm(); }

  void skinIsDrawnFromTheSharpPictures();
  void skinPicturesAreTheSharpOnes();
  void clicksLandOnTheKeys();
  void radioCaptionsFitWhole();

 private:
  static QImage Resource(const char* name) {
    QImageReader reader(QStringLiteral(":/") + QLatin1String(name));
    return reader.read().convertToFormat(QImage::Format_RGB32);
  }
};

void PicturesAtScaleTest::skinIsDrawnFromTheSharpPictures() {
  if (form_->devicePixelRatioF() != 2.0) QSKIP("pixel-exact only at 200%");
  const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.size(), QSize(600, 770));

  // The title bar left of the title-bar keys, where nothing covers the skin.
  const QRect title(0, 0, 2 * 196, 2 * 33);
  const QImage sharp = Resource("skin@2x.gif").copy(title);
  QString why;
  QVERIFY2(SamePixels(shown.copy(title), sharp, &why), qPrintable(why));
  // The fixture tells the two apart: the 1x picture enlarged is not it.
  const QImage enlarged = Resource("skin.gif").scaled(600, 1206, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QVERIFY(!SamePixels(enlarged.copy(title), sharp, &why));

  // The bottom edge of the frame, in the last 14 device rows.
  const QRect bottom(0, 770 - 14, 600, 14);
  QVERIFY2(SamePixels(shown.copy(bottom), Resource("frame_bottom@2x.gif"), &why), qPrintable(why));
}

void PicturesAtScaleTest::skinPicturesAreTheSharpOnes() {
  QVERIFY(form_->devicePixelRatioF() > 1.0);
  for (const char* name : {"Image1", "Image2", "Image3"}) {
    const QPixmap picture = find<QLabel>(name)->pixmap();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.deviceIndependentSize().toSize(), picture.size() / 2);
  }
  QCOMPARE(find<QLabel>("Image1")->pixmap().size(), QSize(600, 1206));
}

void PicturesAtScaleTest::clicksLandOnTheKeys() {
  // The 5 key at 92,307 (36x20 window pixels): a click at its centre in
  // window coordinates reaches it and keys 5.
  QWidget* five = form_->childAt(92 + 18, 307 + 10);
  QVERIFY(five);
  QCOMPARE(five->objectName(), QStringLiteral("Btn5"));
  QTest::mouseClick(five, Qt::LeftButton);
  QCOMPARE(QString::fromStdString(form_->calculator().state().EntryLineText), QStringLiteral("05x"));
}

void PicturesAtScaleTest::radioCaptionsFitWhole() { QCOMPARE(radioCaptionThatDoesNotFit(), QString()); }

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", qEnvironmentVariableIsSet("OVALITH_TEST_SCALE") ? qgetenv("OVALITH_TEST_SCALE") : "2");
  QApplication app(argc, argv);
  PicturesAtScaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "pictures_at_scale_test.moc"
