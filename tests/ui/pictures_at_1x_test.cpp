#include "tests/ui/form_fixture.h"
#include "tests/ui/pictures_at_scale.h"

#include <QtTest>

#ifndef OVALITH_SOURCE_DIR
#define OVALITH_SOURCE_DIR "."
#endif

// At 100% every pixel of the window stays as it was: a fresh window is
// grabbed and compared with the committed reference picture. To take a new
// reference on purpose: OVALITH_WRITE_REFERENCE=1 pictures_at_1x_test.
class PicturesAt1xTest : public QObject, private FormFixture
{
    Q_OBJECT

private slots:
    void freshWindowMatchesReference();
};

void PicturesAt1xTest::freshWindowMatchesReference()
{
    QVERIFY(openForm());
    QCOMPARE(form_->devicePixelRatioF(), 1.0);
    const QImage shown = form_->grab().toImage();
    closeForm();
    const QString reference = QStringLiteral(OVALITH_SOURCE_DIR "/tests/ui/window_1x.png");
    if (qEnvironmentVariableIsSet("OVALITH_WRITE_REFERENCE"))
        QVERIFY(shown.save(reference));
    const QImage expected(reference);
    QVERIFY2(!expected.isNull(), qPrintable(reference));
    QString why;
    QVERIFY2(SamePixels(shown, expected, &why), qPrintable(why));
}

QTEST_MAIN(PicturesAt1xTest)
#include "pictures_at_1x_test.moc"
