// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/colours.h"
#include "core/tape.h"
#include "ui/controls/aligned_edit.h"
#include "ui/controls/flat_key.h"
#include "ui/controls/push_key.h"
#include "ui/controls/register_list.h"
#include "ui/controls/tape_view.h"

#include <QtTest>

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QWidget>

using namespace ovalith;

namespace {

// How a pointer event reaches a key: sent at once, as QTest and the window
// system do, or posted through the event queue, as the keyboard map does.
enum class Via { Sent, Posted };

// Where the keyboard map lands its click on a 36x20 key: 4 pixels right of centre.
const QPoint kClickPoint(22, 10);
// A face pixel clear of border, 3-D edge, focus rectangle and caption.
const QPoint kFacePoint(5, 5);

const QColor kSilver = ColourFromBgr(ovalith::kColourSilver);
const QColor kOperatorOn = ColourFromBgr(ovalith::kColourOperatorOn);
const QColor kPressed = ColourFromBgr(ovalith::kColourPressedFace);
const QColor kDigitFace = ColourFromBgr(ovalith::kColourDigitFace);
const QColor kDigitHot = ColourFromBgr(ovalith::kColourDigitHot);
const QColor kNavy = ColourFromBgr(ovalith::kColourNavy);

// The tape view's edits, applied to a tape of the test's own.
TapeView::LinesEdit EditLinesOf(ovalith::Tape& tape) {
  return [&tape](size_t first, size_t count, std::vector<std::string> lines) {
    tape.EditLines(first, count, std::move(lines));
  };
}

void deliver(QWidget* target, QEvent* event, Via via) {
  if (via == Via::Posted) {
    QCoreApplication::postEvent(target, event);
    QCoreApplication::sendPostedEvents();
  } else {
    QCoreApplication::sendEvent(target, event);
    delete event;
  }
}

void enter(QWidget* key, Via via) {
  const QPointF local(kClickPoint);
  deliver(key, new QEnterEvent(local, local, key->mapToGlobal(local)), via);
}

void leave(QWidget* key, Via via) { deliver(key, new QEvent(QEvent::Leave), via); }

void press(QWidget* key, Via via) {
  if (via == Via::Sent) {
    QTest::mousePress(key, Qt::LeftButton, {}, kClickPoint);
    return;
  }
  const QPointF local(kClickPoint);
  deliver(key,
          new QMouseEvent(QEvent::MouseButtonPress, local, key->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier),
          via);
}

void release(QWidget* key, Via via) {
  if (via == Via::Sent) {
    QTest::mouseRelease(key, Qt::LeftButton, {}, kClickPoint);
    return;
  }
  const QPointF local(kClickPoint);
  deliver(key,
          new QMouseEvent(QEvent::MouseButtonRelease, local, key->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier),
          via);
}

QColor pixel(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

// Mean x of the dark (text) pixels, as a fraction of the width.
double inkCentre(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  double sum = 0;
  int count = 0;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x)
      if (qGray(image.pixel(x, y)) < 100) {
        sum += x;
        ++count;
      }
  return count == 0 ? -1.0 : sum / count / image.width();
}

// Counts the pixels inside the 3-D edge that pass a test.
template <typename Test>
int countInside(QWidget* widget, Test test) {
  const QImage image = widget->grab().toImage();
  int count = 0;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) count += test(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

// A shown, active top-level window with one key of each kind, as the
// calculator's window would set them up, and a plain field to take the focus.
struct Keypad {
  QWidget window;
  FlatKey* plus = new FlatKey(&window);
  PushKey* five = new PushKey(&window);
  QLineEdit* other = new QLineEdit(&window);

  Keypad() {
    window.resize(200, 100);
    plus->setGeometry(10, 10, 36, 20);
    plus->setText(QStringLiteral("+"));
    plus->setFaceColor(kSilver);
    plus->setHoverFaceColor(kOperatorOn);
    plus->setPressedFaceColor(kPressed);
    plus->setBorderColor(kNavy);
    plus->setCaptionColor(kNavy);
    plus->setHoverCaptionColor(kNavy);

    five->setGeometry(60, 10, 36, 20);
    five->setText(QStringLiteral("5"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    five->setFont(font);
    five->setFaceColor(kDigitFace);
    five->setHotFaceColor(kDigitHot);
    five->setCaptionColor(kNavy);
    five->setHotCaptionColor(kNavy);

    other->setGeometry(10, 50, 100, 22);
    window.show();
    window.activateWindow();
  }
};

// Bands of pixel rows with ink, counted from the top: rows of text.
int inkBands(const QImage& image) {
  const QColor background = image.pixelColor(2, 2);
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixelColor(x, y) != background;
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}

}  // namespace

Q_DECLARE_METATYPE(Via)

class ControlKindsTest : public QObject {
  Q_OBJECT

 private slots:
  void toolkitColourPutsRedInTheLowByte();
  void flatKeyLooksFollowPointerAndButton_data();
  void flatKeyLooksFollowPointerAndButton();
  void flatKeyWithFlagClearShowsNothingAndClicksNot_data();
  void flatKeyWithFlagClearShowsNothingAndClicksNot();
  void doubleClickIsOneClickOnFlatKeyTwoOnPushKey();
  void pushKeyHotFocusedAndMouseUpAfterClick_data();
  void pushKeyHotFocusedAndMouseUpAfterClick();
  void disabledPushKeyIgnoresPointerAndKeepsFace();
  void alignedEditShowsAlignmentOnlyWithoutFocus();
  void tapeAppendsProgramLinesWithoutUserEditSignal();
  void tapeWrapsLongLinesAtBlanks();
  void tapeShowsTheStartOfAHugeLineAndEditsItsEnd();
  void registerListReplacesOneLine();
};

void ControlKindsTest::toolkitColourPutsRedInTheLowByte() {
  QCOMPARE(ColourFromBgr(ovalith::kColourOperatorOn), QColor(0xC0, 0xB0, 0x78));
  QCOMPARE(ColourFromBgr(ovalith::kColourSelecting), QColor(0xFF, 0xCF, 0x00));
  QCOMPARE(ColourFromBgr(ovalith::kColourBackground), QColor(0xE7, 0xDF, 0xAD));
  QCOMPARE(ColourFromBgr(ovalith::kColourWhite), QColor(Qt::white));
}

void ControlKindsTest::flatKeyLooksFollowPointerAndButton_data() {
  QTest::addColumn<Via>("via");
  QTest::newRow("sent") << Via::Sent;
  QTest::newRow("posted") << Via::Posted;
}

void ControlKindsTest::flatKeyLooksFollowPointerAndButton() {
  QFETCH(Via, via);
  Keypad pad;
  QVERIFY(QTest::qWaitForWindowExposed(&pad.window));
  FlatKey* key = pad.plus;
  QSignalSpy clicks(key, &QAbstractButton::clicked);

  QCOMPARE(pixel(key, kFacePoint), kSilver);
  QCOMPARE(pixel(key, QPoint(0, 0)), kNavy);
  QCOMPARE(pixel(key, QPoint(35, 19)), kNavy);

  enter(key, via);
  QCOMPARE(pixel(key, kFacePoint), kOperatorOn);

  press(key, via);
  QCOMPARE(pixel(key, kFacePoint), kPressed);
  QCOMPARE(clicks.count(), 0);

  release(key, via);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(pixel(key, kFacePoint), kOperatorOn);

  leave(key, via);
  QCOMPARE(pixel(key, kFacePoint), kSilver);

  // The program switches the key's face; the new face shows at once.
  key->setFaceColor(kDigitFace);
  QCOMPARE(pixel(key, kFacePoint), kDigitFace);
}

void ControlKindsTest::flatKeyWithFlagClearShowsNothingAndClicksNot_data() {
  flatKeyLooksFollowPointerAndButton_data();
}

void ControlKindsTest::flatKeyWithFlagClearShowsNothingAndClicksNot() {
  QFETCH(Via, via);
  Keypad pad;
  QVERIFY(QTest::qWaitForWindowExposed(&pad.window));
  FlatKey* key = pad.plus;
  key->setKeyEnabled(false);
  QVERIFY(key->isEnabled());
  const QImage normal = key->grab().toImage();
  QSignalSpy clicks(key, &QAbstractButton::clicked);
  bool windowSawPress = false;
  struct PressWatcher : QObject {
    bool* seen;
    explicit PressWatcher(bool* s) : seen(s) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) *seen = true;
      return false;
    }
  } watcher(&windowSawPress);
  pad.window.installEventFilter(&watcher);

  enter(key, via);
  QCOMPARE(key->grab().toImage(), normal);
  press(key, via);
  QCOMPARE(key->grab().toImage(), normal);
  release(key, via);
  QCOMPARE(key->grab().toImage(), normal);
  QCOMPARE(clicks.count(), 0);
  // The press stays with the key instead of reaching the window behind it.
  QVERIFY(!windowSawPress);

  // Setting the flag again brings the looks and the click back.
  key->setKeyEnabled(true);
  press(key, via);
  QCOMPARE(pixel(key, kFacePoint), kPressed);
  release(key, via);
  QCOMPARE(clicks.count(), 1);
}

void ControlKindsTest::doubleClickIsOneClickOnFlatKeyTwoOnPushKey() {
  Keypad pad;
  QVERIFY(QTest::qWaitForWindowActive(&pad.window));
  QSignalSpy flatClicks(pad.plus, &QAbstractButton::clicked);
  QSignalSpy pushClicks(pad.five, &QAbstractButton::clicked);

  // Through the window, so Qt itself turns the second press into a double click.
  QWindow* window = pad.window.windowHandle();
  QTest::mouseDClick(window, Qt::LeftButton, {}, pad.plus->geometry().topLeft() + kClickPoint);
  QTest::mouseDClick(window, Qt::LeftButton, {}, pad.five->geometry().topLeft() + kClickPoint);

  QCOMPARE(flatClicks.count(), 1);
  QCOMPARE(pushClicks.count(), 2);
}

void ControlKindsTest::pushKeyHotFocusedAndMouseUpAfterClick_data() { flatKeyLooksFollowPointerAndButton_data(); }

void ControlKindsTest::pushKeyHotFocusedAndMouseUpAfterClick() {
  QFETCH(Via, via);
  Keypad pad;
  QVERIFY(QTest::qWaitForWindowActive(&pad.window));
  PushKey* key = pad.five;
  QStringList order;
  connect(key, &QAbstractButton::clicked, this, [&] { order << QStringLiteral("click"); });
  connect(key, &PushKey::mouseUp, this, [&] { order << QStringLiteral("up"); });

  pad.other->setFocus();
  QCOMPARE(pixel(key, kFacePoint), kDigitFace);

  enter(key, via);
  QCOMPARE(pixel(key, kFacePoint), kDigitHot);

  press(key, via);
  QVERIFY(key->isDown());
  QVERIFY(key->hasFocus());
  release(key, via);
  QCOMPARE(order, (QStringList{QStringLiteral("click"), QStringLiteral("up")}));

  // Still hot with the pointer gone, because it holds the focus.
  leave(key, via);
  QCOMPARE(pixel(key, kFacePoint), kDigitHot);

  pad.other->setFocus();
  QCOMPARE(pixel(key, kFacePoint), kDigitFace);
}

void ControlKindsTest::disabledPushKeyIgnoresPointerAndKeepsFace() {
  Keypad pad;
  QVERIFY(QTest::qWaitForWindowActive(&pad.window));
  PushKey* key = pad.five;
  key->setEnabled(false);
  QSignalSpy clicks(key, &QAbstractButton::clicked);
  QSignalSpy ups(key, &PushKey::mouseUp);

  enter(key, Via::Posted);
  press(key, Via::Posted);
  QCOMPARE(pixel(key, kFacePoint), kDigitFace);
  release(key, Via::Posted);
  QCOMPARE(clicks.count(), 0);
  QCOMPARE(ups.count(), 0);
  QVERIFY(!key->hasFocus());

  // Embossed caption: a copy lighter than the face peeks out from under a
  // grey one, and nothing is drawn in the navy caption colour.
  const int face = kDigitFace.lightness();
  QVERIFY(countInside(key, [&](const QColor& c) { return c.lightness() > face + 10; }) > 0);
  QVERIFY(countInside(key, [&](const QColor& c) { return c.hslSaturation() < 40 && c.lightness() < face; }) > 0);
  QCOMPARE(countInside(key, [](const QColor& c) { return c.blue() > c.red() + 20; }), 0);

  // Enabled again, the caption is navy and nothing is lighter than the face.
  key->setEnabled(true);
  QVERIFY(countInside(key, [](const QColor& c) { return c.blue() > c.red() + 20; }) > 0);
  QCOMPARE(countInside(key, [&](const QColor& c) { return c.lightness() > face + 10; }), 0);
}

void ControlKindsTest::alignedEditShowsAlignmentOnlyWithoutFocus() {
  QWidget window;
  window.resize(300, 80);
  auto* edit = new AlignedEdit(&window);
  edit->setGeometry(10, 10, 276, 23);
  edit->setText(QStringLiteral("1,234"));
  auto* other = new QLineEdit(&window);
  other->setGeometry(10, 40, 100, 23);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  other->setFocus();

  edit->setShownAlignment(Qt::AlignRight);
  QVERIFY(inkCentre(edit) > 0.7);

  edit->setFocus();
  QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  QVERIFY(inkCentre(edit) < 0.3);

  // Changed while focused: kept for later, the text stays left for editing.
  edit->setShownAlignment(Qt::AlignHCenter);
  QCOMPARE(edit->shownAlignment(), Qt::AlignHCenter);
  QVERIFY(inkCentre(edit) < 0.3);

  other->setFocus();
  const double centre = inkCentre(edit);
  QVERIFY2(centre > 0.4 && centre < 0.6, qPrintable(QString::number(centre)));
}

void ControlKindsTest::tapeAppendsProgramLinesWithoutUserEditSignal() {
  ovalith::Tape lines;
  TapeView tape;
  tape.setTape(&lines, EditLinesOf(lines));
  tape.resize(276, 121);
  tape.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tape));
  QSignalSpy edits(&tape, &TapeView::editedByUser);

  for (int i = 0; i < 500; ++i) lines.Append("+ " + std::to_string(i) + " ");
  tape.refreshFromTape();
  lines.Append("= 42 ");
  tape.refreshFromTape();
  QCOMPARE(edits.count(), 0);

  // The appended line is scrolled into view.
  QScrollBar* bar = tape.verticalScrollBar();
  QCOMPARE(bar->value(), bar->maximum());
  QVERIFY(tape.topLine() > 480);

  // Lines stand at the right: no ink in the left half of the viewport.
  const QImage image = tape.viewport()->grab().toImage();
  const QColor background = image.pixelColor(2, 2);
  bool leftInk = false;
  bool rightInk = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == background) continue;
      (x < image.width() / 2 ? leftInk : rightInk) = true;
    }
  }
  QVERIFY(rightInk);
  QVERIFY(!leftInk);

  // The user's edits go straight into the calculator's tape.
  tape.setFocus();
  tape.moveCaretToEnd();
  QTest::keyClicks(&tape, QStringLiteral("7\u00BB"));
  QVERIFY(edits.count() >= 1);
  QCOMPARE(lines.Lines().back(), std::string("= 42 7\xBB"));
  QTest::keyClick(&tape, Qt::Key_Return);
  QTest::keyClicks(&tape, QStringLiteral("x"));
  QCOMPARE(lines.Lines().size(), size_t(502));
  QCOMPARE(lines.Lines().back(), std::string("x"));
  QTest::keyClick(&tape, Qt::Key_Backspace);
  QTest::keyClick(&tape, Qt::Key_Backspace);
  QCOMPARE(lines.Lines().size(), size_t(501));
  QCOMPARE(lines.Lines().back(), std::string("= 42 7\xBB"));

  // A cleared tape shows empty.
  lines.Clear();
  tape.refreshFromTape();
  QCOMPARE(tape.text(), QString());
  QCOMPARE(bar->maximum(), 0);
}

void ControlKindsTest::tapeWrapsLongLinesAtBlanks() {
  ovalith::Tape lines;
  lines.Append("\xBB 1111 1111 1111 1111 1111 1111 1111 1111b, ");
  TapeView tape;
  tape.setTape(&lines, EditLinesOf(lines));
  tape.resize(276, 121);
  tape.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tape));
  // Two rows of ink: the line wrapped inside the view's width.
  QCOMPARE(inkBands(tape.viewport()->grab().toImage()), 2);
}

// A line of millions of characters fills the view with its first rows, and
// the caret still reaches its real end.
void ControlKindsTest::tapeShowsTheStartOfAHugeLineAndEditsItsEnd() {
  std::string huge;
  for (int i = 0; i < 300000; ++i) huge += "777777777 ";
  ovalith::Tape lines;
  lines.Append(huge);
  TapeView tape;
  tape.setTape(&lines, EditLinesOf(lines));
  tape.resize(276, 121);
  tape.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tape));

  // Every row that fits in the view shows ink.
  const QImage image = tape.viewport()->grab().toImage();
  QVERIFY(inkBands(image) >= (image.height() - 3) / tape.fontMetrics().lineSpacing());

  tape.setFocus();
  tape.moveCaretToEnd();
  QTest::keyClick(&tape, Qt::Key_Backspace);
  QTest::keyClicks(&tape, QStringLiteral("5"));
  QCOMPARE(lines.Lines().size(), size_t(1));
  QCOMPARE(lines.Lines().back().size(), huge.size());
  QVERIFY(lines.Lines().back().ends_with("777777777 7777777775"));
  QVERIFY(lines.Lines().back().starts_with("777777777 777777777 "));
}

void ControlKindsTest::registerListReplacesOneLine() {
  RegisterList list;
  QStringList lines;
  for (const char digit : QByteArray("0123456789ABCDEF")) lines << QStringLiteral("M%1 = ").arg(QLatin1Char(digit));
  list.setLines(lines);

  list.setLine(3, QStringLiteral("M3 = 5.00"));
  list.setLine(16, QStringLiteral("nothing"));
  lines[3] = QStringLiteral("M3 = 5.00");
  QCOMPARE(list.toPlainText().split(QLatin1Char('\n')), lines);
  QVERIFY(list.isReadOnly());

  // Read-only text must not fall back to the arrow once the pointer moves over it.
  list.resize(276, 214);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  QTest::mouseMove(list.viewport(), QPoint(20, 20));
  QCOMPARE(list.viewport()->cursor().shape(), Qt::IBeamCursor);
}

QTEST_MAIN(ControlKindsTest)
#include "control_kinds_test.moc"
