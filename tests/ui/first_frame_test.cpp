// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it first shows at 100%, pixel for pixel: start-up work may
// move around, but the first frame must not change. The reference is a grab of
// a fresh window (no saved files) on the offscreen platform, with the
// toolkit's font matches answered by file as in the program.
//
// After an intended change of the look, write a new reference with
//   OVALITH_WRITE_FIRST_FRAME=tests/ui/first_frame.png build/tests/first_frame_test

#include <QtTest>

#include <QImage>

#include "app/font_match_by_file.h"
#include "form_fixture.h"

using namespace ovalith;

#ifndef OVALITH_SOURCE_DIR
#error "OVALITH_SOURCE_DIR must name the source tree"
#endif

class FirstFrameTest : public QObject, public FormFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { closeForm(); }

  void firstFrameMatchesTheReference() {
    QCOMPARE(form_->devicePixelRatioF(), 1.0);
    const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(300, 385));
    QVERIFY2(MatchesAnsweredByFile() > 0, "the toolkit's font matches did not come to the program's FcFontMatch");
    const QString written = qEnvironmentVariable("OVALITH_WRITE_FIRST_FRAME");
    if (!written.isEmpty()) QVERIFY(shown.save(QDir(originalDir_).absoluteFilePath(written), "PNG"));

    const QString file = QStringLiteral(OVALITH_SOURCE_DIR "/tests/ui/first_frame.png");
    const QImage reference = QImage(file).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!reference.isNull(), qPrintable(file));
    QCOMPARE(reference.size(), shown.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) != reference.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
      }
    }
    if (differing != 0) {
      const QString actual = QDir::temp().absoluteFilePath(QStringLiteral("ovalith_first_frame.png"));
      shown.save(actual, "PNG");
      QFAIL(qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3); the frame is in %4")
                           .arg(differing)
                           .arg(first.x())
                           .arg(first.y())
                           .arg(actual)));
    }
  }
};

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
