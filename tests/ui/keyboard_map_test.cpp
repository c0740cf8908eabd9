// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/form_fixture.h"
#include "ui/colours.h"
#include "ui/controls/aligned_edit.h"
#include "ui/controls/flat_key.h"
#include "ui/controls/push_key.h"
#include "ui/main_window/main_window.h"
#include "ui/controls/tape_view.h"

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

#include <memory>
#include <vector>

using namespace ovalith;

namespace {

// Grabbed pixels are compared with these for equality, so the sampled point has to lie on the
// plain face of a key, clear of its edge and caption.
const QColor kSilver = ColourFromBgr(ovalith::kColourSilver);
const QColor kPressed = ColourFromBgr(ovalith::kColourPressedFace);

// X keycodes of the main row's 5 and 0, and of the keypad's 5.
constexpr quint32 kScan5 = 14;
constexpr quint32 kScan0 = 19;
constexpr quint32 kScanKeypad5 = 84;

// One key release as the window system reports it.
struct Release {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  // Zero gives no key position, so the key code has to decide which on-screen key is meant.
  quint32 scanCode = 0;
  QString text = {};
  bool autoRepeat = false;
};

// Leaves scan code, modifiers and text at their defaults; the rows built with it show that a bare
// key code is enough to act on.
Release key(int k) { return {k}; }

// Counts the events of one type that reach one object.
class EventCounter : public QObject {
 public:
  // Counts nothing until it is installed with installEventFilter on the object to watch.
  explicit EventCounter(QEvent::Type type) : type_(type) {}
  int count = 0;

 protected:
  // Returning false lets the event go on to its object; true would swallow it and change the
  // behaviour under test.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count;
    return false;
  }

 private:
  QEvent::Type type_;
};

}  // namespace

// QTest keeps column values as meta-type values, so the vector must be declared as one before
// addColumn and QFETCH can carry it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<Release>)

class KeyboardMapTest : public QObject, private FormFixture {
  Q_OBJECT

 private slots:
  // QTest runs init and cleanup around every test function and every data row, so each starts with
  // a fresh window, an entry of "0x" and an empty tape.
  void init();
  void cleanup();

  void keysPressTheirOnScreenKeys_data();
  void keysPressTheirOnScreenKeys();
  void enterRunsEnterEvenWhileItsKeyIsDisabled();
  void leftArrowWhileStoreWaitsOnlyMovesThePointer();
  void digitAfterStoreChoosesTheRegister();
  void pressShowsThePressedLookOfAFlatKey();
  void pressShowsTheSunkenLookOfADigitKeyAndFocusesIt();
  void disabledKeysStayUnpressed();
  void keyDisabledBeforeThePressArrivesIgnoresIt();
  void focusedControlsStillGetTheirKeys();
  void keysTypedInTheEntryLinesAreTheirKeysAlone_data();
  void keysTypedInTheEntryLinesAreTheirKeysAlone();
  void hiddenWindowIgnoresKeys();
  void keysActInTheOrderTyped();
  void aBacklogGivesWhatKeysOneAtATimeGive();

 private:
  // Sets up calculator state by mouse, without going through the keyboard handling under test.
  void click(const char* name) { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton); }
  // The release goes where the window system sends it: the focused control,
  // or the window while none has the focus.
  void sendRelease(const Release& r) {
    QWidget* target = QApplication::focusWidget();
    // A focused widget in another window, such as an open menu, does not count: the release then
    // goes to the form.
    if (!target || target->window() != form_.get()) target = form_.get();
    QKeyEvent event(QEvent::KeyRelease, r.key, r.modifiers, r.scanCode, 0, 0, r.text, r.autoRepeat);
    // sendEvent returns once the release is handled, but the mouse events it leads to are posted
    // and wait for the event loop. Tests use that gap to look at the state between release and
    // press.
    QApplication::sendEvent(target, &event);
  }
  // Runs the event loop after each release, so one key's posted press has finished before the next
  // key arrives. typeAtOnce leaves that step out.
  void type(std::initializer_list<Release> releases) {
    for (const Release& r : releases) {
      sendRelease(r);
      QCoreApplication::processEvents();
    }
  }
  // The releases read in one batch, as after a stall: all are delivered
  // before any posted event runs; then the window catches up.
  void typeAtOnce(const std::vector<Release>& releases, const QStringList& tape) {
    for (const Release& r : releases) sendRelease(r);
    // Spins the event loop until the tape matches or the wait times out. The tape expected is the
    // whole one since the window opened, not just the lines this batch adds.
    QTRY_COMPARE(tapeLines(), tape);
  }
  // The entry is shown in hexadecimal with an even number of digits, a space before each group of
  // four from the right, and a closing x: 5 reads "05x", 129 reads "0129x".
  QString entry() { return find<AlignedEdit>("EditX")->text(); }
};

void KeyboardMapTest::init() { QVERIFY(openForm()); }

void KeyboardMapTest::cleanup() { closeForm(); }

void KeyboardMapTest::keysPressTheirOnScreenKeys_data() {
  QTest::addColumn<std::vector<Release>>("releases");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QStringList>("tape");

  const Release shiftA{Qt::Key_A, Qt::ShiftModifier, 0, QStringLiteral("A")};
  // With Ctrl held the text is a control character, so it cannot tell which letter was typed; the
  // key code still can.
  const Release ctrlA{Qt::Key_A, Qt::ControlModifier, 0, QStringLiteral("\x01")};
  // Caps Lock shows up only in the capital text; no modifier is set.
  const Release capsA{Qt::Key_A, Qt::NoModifier, 0, QStringLiteral("A")};
  // Shift+5 on a US layout: '%', on the main row's 5.
  const Release percent{Qt::Key_Percent, Qt::ShiftModifier, kScan5, QStringLiteral("%")};
  const Release parenRight{Qt::Key_ParenRight, Qt::ShiftModifier, kScan0, QStringLiteral(")")};
  // Same key code and text as the main row's 5; the keypad modifier and the scan code set it
  // apart.
  const Release keypad5{Qt::Key_5, Qt::KeypadModifier, kScanKeypad5, QStringLiteral("5")};
  // Without a scan code the keypad modifier alone must keep the digit from acting.
  const Release keypad5Unscanned{Qt::Key_5, Qt::KeypadModifier, 0, QStringLiteral("5")};
  // Differs from real5 only in the auto-repeat flag. A held key reports such releases until the
  // real one at the end, so three of these and one real5 must give "05x", not "5555x".
  const Release repeated5{Qt::Key_5, Qt::NoModifier, kScan5, QStringLiteral("5"), true};
  const Release real5{Qt::Key_5, Qt::NoModifier, kScan5, QStringLiteral("5")};

  QTest::newRow("main-row digits") << std::vector<Release>{key(Qt::Key_1), key(Qt::Key_2), key(Qt::Key_9)} << "0129x"
                                   << QStringList();
  QTest::newRow("letters A to F") << std::vector<Release>{key(Qt::Key_A), key(Qt::Key_B), key(Qt::Key_C),
                                                          key(Qt::Key_D), key(Qt::Key_E), key(Qt::Key_F)}
                                  << "AB CDEFx" << QStringList();
  QTest::newRow("Shift, Ctrl and Caps Lock A act as A")
      << std::vector<Release>{shiftA, ctrlA, capsA} << "0AAAx" << QStringList();
  QTest::newRow("main row by place: Shift+5 and Shift+0")
      << std::vector<Release>{percent, parenRight} << "50x" << QStringList();
  QTest::newRow("keypad digits do nothing") << std::vector<Release>{keypad5, keypad5Unscanned} << "0x" << QStringList();
  QTest::newRow("auto-repeat adds nothing")
      << std::vector<Release>{repeated5, repeated5, repeated5, real5} << "05x" << QStringList();
  QTest::newRow("other keys do nothing") << std::vector<Release>{key(Qt::Key_Backspace),
                                                                 key(Qt::Key_Escape),
                                                                 key(Qt::Key_Space),
                                                                 key(Qt::Key_Period),
                                                                 key(Qt::Key_Up),
                                                                 key(Qt::Key_Right),
                                                                 key(Qt::Key_F1),
                                                                 key(Qt::Key_G),
                                                                 key(Qt::Key_X),
                                                                 Release{Qt::Key_Plus, Qt::KeypadModifier},
                                                                 Release{Qt::Key_Minus, Qt::KeypadModifier}}
                                         << "0x" << QStringList();
  // 1 and 2 give "12x"; Left drops the last digit and leaves "01x".
  QTest::newRow("Left arrow is backspace")
      << std::vector<Release>{key(Qt::Key_1), key(Qt::Key_2), key(Qt::Key_Left)} << "01x" << QStringList();
  // No Enter has run yet, so + is still off: the 7 stays in the entry and the tape stays empty.
  QTest::newRow("P while + is disabled changes nothing")
      << std::vector<Release>{key(Qt::Key_7), key(Qt::Key_P)} << "07x" << QStringList();
  // The tape gets the entered value, then the operand with its sign, then the result: 5 + 3 = 8.
  QTest::newRow("P adds") << std::vector<Release>{key(Qt::Key_5), key(Qt::Key_Return), key(Qt::Key_3), key(Qt::Key_P)}
                          << "08x" << QStringList({"» 05 ", "+ 03 ", "08 "});
  // The entered value is the left operand: 8 - 2 = 6. Swapped operands would not give 06.
  QTest::newRow("M subtracts") << std::vector<Release>{key(Qt::Key_8), key(Qt::Key_Return), key(Qt::Key_2),
                                                       key(Qt::Key_M)}
                               << "06x" << QStringList({"» 08 ", "- 02 ", "06 "});
  // 8 × 2 is sixteen, shown as 10 in hexadecimal.
  QTest::newRow("T multiplies") << std::vector<Release>{key(Qt::Key_8), key(Qt::Key_Return), key(Qt::Key_2),
                                                        key(Qt::Key_T)}
                                << "10x" << QStringList({"» 08 ", "× 02 ", "10 "});
  QTest::newRow("Q divides") << std::vector<Release>{key(Qt::Key_8), key(Qt::Key_Return), key(Qt::Key_2),
                                                     key(Qt::Key_Q)}
                             << "04x" << QStringList({"» 08 ", "÷ 02 ", "04 "});
  // Delete logs "C» 00 " and empties the entry, so the C that follows starts a new number, "0Cx",
  // instead of extending 05.
  QTest::newRow("Delete presses clear, the letter C the digit C")
      << std::vector<Release>{key(Qt::Key_5), key(Qt::Key_Return), key(Qt::Key_Delete), key(Qt::Key_C)} << "0Cx"
      << QStringList({"» 05 ", "C» 00 "});
  // Qt gives the keypad's Enter its own code, Key_Enter, so it has to be handled beside
  // Key_Return.
  QTest::newRow("keypad Enter is Enter") << std::vector<Release>{key(Qt::Key_6),
                                                                 Release{Qt::Key_Enter, Qt::KeypadModifier}}
                                         << "06x" << QStringList({"» 06 "});
}

void KeyboardMapTest::keysPressTheirOnScreenKeys() {
  QFETCH(std::vector<Release>, releases);
  QFETCH(QString, entry);
  QFETCH(QStringList, tape);

  for (const Release& r : releases) {
    sendRelease(r);
    QCoreApplication::processEvents();
  }
  // The fetched variable hides the method of the same name, hence this->.
  QCOMPARE(this->entry(), entry);
  QCOMPARE(tapeLines(), tape);
}

void KeyboardMapTest::enterRunsEnterEvenWhileItsKeyIsDisabled() {
  const ovalith::Calculator& calc = form_->calculator();
  // 5 followed by RCL leaves a recall waiting for its register, the state in which the on-screen
  // ENTER is off.
  click("Btn5");
  click("BtnRCL");
  QVERIFY(!calc.state().key(ovalith::Key::Enter).enabled);
  // Read after the clicks, so that a difference later can come only from Return.
  const QPoint pointer = QCursor::pos();

  type({key(Qt::Key_Return)});
  // ENTER ran: it ends the recall silently and lifts the stack.
  QVERIFY(!calc.state().RecallPending);
  QVERIFY(calc.state().PendingKey == ovalith::PendingSelection::None);
  QVERIFY(calc.state().Y == 5);
  // Enter calls ENTER itself: the pointer stays where it was.
  QCOMPARE(QCursor::pos(), pointer);
}

void KeyboardMapTest::leftArrowWhileStoreWaitsOnlyMovesThePointer() {
  click("Btn1");
  click("Btn2");
  click("BtnSTO");
  // The digits 1 and 2 are in the entry; a backspace that really ran would drop the 2.
  const QString before = entry();
  auto* back = find<QWidget>("BtnBack");

  type({key(Qt::Key_Left)});
  QCOMPARE(entry(), before);
  QVERIFY(form_->calculator().state().PendingKey == ovalith::PendingSelection::Store);
  // A key pressed from the keyboard takes the pointer 4 pixels right of its centre, at half its
  // height. Finding it there shows that Left was passed on to the back key, although neither the
  // entry nor the waiting store changed.
  QCOMPARE(QCursor::pos(), back->mapToGlobal(QPoint(back->width() / 2 + 4, back->height() / 2)));
}

void KeyboardMapTest::digitAfterStoreChoosesTheRegister() {
  const ovalith::Calculator& calc = form_->calculator();
  type({key(Qt::Key_7)});
  click("BtnSTO");
  type({key(Qt::Key_3)});
  QVERIFY(calc.state().PendingKey == ovalith::PendingSelection::None);
  // The 3 picks register 3 for the 7; it is not appended, which would have made the entry "73x".
  QVERIFY(calc.state().MemoryRegisters[3] == 7);
  QCOMPARE(entry(), QStringLiteral("07x"));
}

void KeyboardMapTest::pressShowsThePressedLookOfAFlatKey() {
  // + is off in a fresh window; entering a value turns it on.
  type({key(Qt::Key_5), key(Qt::Key_Return)});
  auto* plus = find<FlatKey>("BtnPlus");
  QVERIFY(plus->keyEnabled());

  sendRelease(key(Qt::Key_P));
  // Delivers just the posted Enter and press of this one key and leaves the rest in the queue,
  // which holds the key down long enough to grab its look.
  QCoreApplication::sendPostedEvents(plus, QEvent::Enter);
  QCoreApplication::sendPostedEvents(plus, QEvent::MouseButtonPress);
  QCOMPARE(pixel("BtnPlus"), kPressed);
  // The press alone adds nothing: the command waits for the events still queued.
  QCOMPARE(tapeLines(), QStringList({"» 05 "}));

  QCoreApplication::processEvents();
  // The 5 still in the entry serves as the operand too: 5 + 5 is ten, 0A in hexadecimal.
  QCOMPARE(tapeLines(), QStringList({"» 05 ", "+ 05 ", "0A "}));
}

void KeyboardMapTest::pressShowsTheSunkenLookOfADigitKeyAndFocusesIt() {
  auto* five = find<PushKey>("Btn5");
  const QPalette& pal = five->palette();
  // The corner pixel belongs to the key's edge, which is light while the key is raised and takes
  // the shadow colour while it is sunken.
  QCOMPARE(pixel("Btn5", QPoint(0, 0)).rgb(), pal.color(QPalette::Active, QPalette::Light).rgb());

  sendRelease(key(Qt::Key_5));
  QCoreApplication::sendPostedEvents(five, QEvent::Enter);
  QCoreApplication::sendPostedEvents(five, QEvent::MouseButtonPress);
  QCOMPARE(pixel("Btn5", QPoint(0, 0)).rgb(), pal.color(QPalette::Active, QPalette::Shadow).rgb());
  QCOMPARE(entry(), QStringLiteral("0x"));
  // Taken at the press, as a click takes it; the digit's handler then moves it on.
  QCOMPARE(QApplication::focusWidget(), five);

  // Delivers what is left of the click: the digit is keyed and the edge turns light again.
  QCoreApplication::processEvents();
  QCOMPARE(entry(), QStringLiteral("05x"));
  QCOMPARE(pixel("Btn5", QPoint(0, 0)).rgb(), pal.color(QPalette::Active, QPalette::Light).rgb());
}

void KeyboardMapTest::disabledKeysStayUnpressed() {
  // + is off at the start.
  auto* plus = find<FlatKey>("BtnPlus");
  // A FlatKey has its own enabled state, keyEnabled(); the digit key further down is switched off
  // through QWidget's setEnabled instead.
  QVERIFY(!plus->keyEnabled());
  sendRelease(key(Qt::Key_P));
  QCoreApplication::sendPostedEvents(plus, QEvent::Enter);
  QCoreApplication::sendPostedEvents(plus, QEvent::MouseButtonPress);
  QCOMPARE(pixel("BtnPlus"), kSilver);
  QCoreApplication::processEvents();
  QCOMPARE(pixel("BtnPlus"), kSilver);

  // A digit key switched off (no key of the calculator's turns a digit key
  // off today, so the widget is): A moves the pointer there and nothing else.
  auto* a = find<PushKey>("BtnA");
  a->setEnabled(false);
  // A press passed on to the window could drag it, so its position is checked at the end.
  const QPoint place = form_->pos();
  type({key(Qt::Key_A)});
  QCOMPARE(QCursor::pos(), a->mapToGlobal(QPoint(a->width() / 2 + 4, a->height() / 2)));
  QCOMPARE(entry(), QStringLiteral("0x"));
  QVERIFY(QApplication::focusWidget() != a);
  QCOMPARE(form_->pos(), place);
}

void KeyboardMapTest::keyDisabledBeforeThePressArrivesIgnoresIt() {
  // The press of A is queued while the key is on; the key goes off before it arrives.
  auto* a = find<PushKey>("BtnA");
  EventCounter formPresses(QEvent::MouseButtonPress);
  // The filter sees events delivered to the window itself, not those its child controls receive.
  form_->installEventFilter(&formPresses);
  sendRelease(key(Qt::Key_A));
  // Has to come after the release: switched off earlier, the key would be off when the release is
  // handled, which is the case disabledKeysStayUnpressed covers.
  a->setEnabled(false);

  QCoreApplication::processEvents();
  QCOMPARE(entry(), QStringLiteral("0x"));
  QVERIFY(QApplication::focusWidget() != a);
  // Nor does the press fall through to the window (where it would start a drag).
  QCOMPARE(formPresses.count, 0);
  form_->removeEventFilter(&formPresses);
}

void KeyboardMapTest::focusedControlsStillGetTheirKeys() {
  for (const char* name : {"EditX", "Memo1"}) {
    // Start from a fresh entry: Clear.
    type({key(Qt::Key_Delete)});
    auto* control = find<QWidget>(name);
    // Set after the Clear has run, because handling a key can move the focus.
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);
    EventCounter counter(QEvent::KeyRelease);
    control->installEventFilter(&counter);

    type({key(Qt::Key_5)});
    // Shows that the control itself got the release, which a check of the entry alone would not
    // tell.
    QCOMPARE(counter.count, 1);
    // Acted on once, though the release also travels up to the window.
    QCOMPARE(entry(), QStringLiteral("05x"));
    control->removeEventFilter(&counter);
  }
}

void KeyboardMapTest::keysTypedInTheEntryLinesAreTheirKeysAlone_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("way");
  QTest::addColumn<int>("digit");
  QTest::addColumn<QString>("enterLine");

  // One decimal digit and one letter, each with the line Enter must log for it. Two entry lines,
  // three ways to the focus and these two keys make twelve rows.
  const struct {
    int key;
    const char* enterLine;
  } digits[] = {{Qt::Key_5, "» 05 "}, {Qt::Key_B, "» 0B "}};
  for (const char* line : {"EditX", "umEdit1"}) {
    for (const char* way : {"menu item", "Escape from the menu", "click"}) {
      for (const auto& digit : digits) {
        QTest::addRow("%s, %s, %s", line, way, qPrintable(QKeySequence(digit.key).toString()))
            << line << way << digit.key << digit.enterLine;
      }
    }
  }
}

void KeyboardMapTest::keysTypedInTheEntryLinesAreTheirKeysAlone() {
  QFETCH(QString, line);
  QFETCH(QString, way);
  QFETCH(int, digit);
  QFETCH(QString, enterLine);

  // Enter has logged 12, so the next digit starts a new number.
  type({key(Qt::Key_1), key(Qt::Key_2), key(Qt::Key_Return)});
  auto* edit = find<AlignedEdit>(qPrintable(line));
  const QString shown = edit->text();
  if (way == QLatin1String("click")) {
    QTest::mouseClick(edit, Qt::LeftButton);
  } else {
    // A right click focuses the line and opens its menu.
    QTest::mouseClick(edit, Qt::RightButton);
    const QPoint at(5, 5);
    // QTest's right click sends only the press and the release; the context menu request comes
    // from the window system, so it is sent by hand.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &request);
    auto* menu = find<QMenu>("PopupMenu2");
    // The click below aims at an item's place, so the menu must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    if (way == QLatin1String("menu item")) {
      auto* right = find<QAction>("Right1");
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(right).center());
    } else {
      // Escape closes the menu without choosing an item, so the focus has to return without any
      // command having run.
      QTest::keyClick(menu, Qt::Key_Escape);
    }
    QTRY_VERIFY(!menu->isVisible());
  }
  // The focus can come back some time after the menu has gone, so this waits; keys sent earlier
  // could miss the line.
  QTRY_COMPARE(QApplication::focusWidget(), edit);

  // The press, with its character, reaches the focused line and types nothing.
  QTest::keyPress(edit, static_cast<Qt::Key>(digit));
  // Keys act on release, so after the press alone the line must read as before.
  QCOMPARE(edit->text(), shown);
  QTest::keyRelease(edit, static_cast<Qt::Key>(digit));
  QCoreApplication::processEvents();
  // The digit's handler may have moved the focus, so Return goes to whichever control has it now,
  // or to the window if none has.
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form_.get();
  QTest::keyClick(focus, Qt::Key_Return);
  QCoreApplication::processEvents();
  // The digit arrived exactly once and on its own: for 5 the second line is "» 05 ", neither 55
  // nor 125.
  QCOMPARE(tapeLines(), QStringList({"» 12 ", enterLine}));
}

void KeyboardMapTest::hiddenWindowIgnoresKeys() {
  form_->showMinimized();
  QCoreApplication::processEvents();
  const QPoint pointer = QCursor::pos();
  auto* five = find<QWidget>("Btn5");
  QVERIFY(form_->isMinimized());
  // Sent straight to the window, so the test does not depend on where the focus is while it is
  // minimized.
  QKeyEvent event(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, kScan5, 0, 0, QStringLiteral("5"));
  QApplication::sendEvent(form_.get(), &event);
  QCoreApplication::processEvents();
  // An accepted key would have moved the pointer to Btn5, even if the entry had stayed the same.
  QCOMPARE(QCursor::pos(), pointer);
  QCOMPARE(entry(), QStringLiteral("0x"));
  QVERIFY(five);
}

void KeyboardMapTest::keysActInTheOrderTyped() {
  // When P is delivered, the Enter that turns + on has not run yet. The result 2 + 5 = 7 therefore
  // needs each key judged in its turn, not against the state at the moment its release arrives.
  typeAtOnce({key(Qt::Key_2), key(Qt::Key_Return), key(Qt::Key_5), key(Qt::Key_P)}, {"» 02 ", "+ 05 ", "07 "});
  QCOMPARE(entry(), QStringLiteral("07x"));

  // A key switched off by an earlier key of the batch stays off for it: the
  // operators rest after P until the next digit.
  typeAtOnce({key(Qt::Key_P), key(Qt::Key_Return), key(Qt::Key_1), key(Qt::Key_P)},
             {"» 02 ", "+ 05 ", "07 ", "» 07 ", "+ 01 ", "08 "});
}

void KeyboardMapTest::aBacklogGivesWhatKeysOneAtATimeGive() {
  // Digits, Enter, operators, clear and backspace, with a register store
  // that takes the next digit, repeated; the focus moves to digit keys
  // along the way, and a focused tape gets the keys too.
  std::vector<Release> releases;
  // Eighteen keys, repeated thirty times below: 540 releases waiting at once in the second run.
  const int pattern[] = {Qt::Key_1,    Qt::Key_2,      Qt::Key_Return, Qt::Key_3, Qt::Key_P, Qt::Key_A,
                         Qt::Key_Left, Qt::Key_Return, Qt::Key_F,      Qt::Key_T, Qt::Key_7, Qt::Key_Return,
                         Qt::Key_2,    Qt::Key_Q,      Qt::Key_Return, Qt::Key_4, Qt::Key_M, Qt::Key_Delete};
  for (int round = 0; round < 30; ++round)
    for (int k : pattern) releases.push_back(key(k));

  // The first run handles each key fully before the next and gives the tape and entry the backlog
  // must reproduce.
  for (const Release& r : releases) {
    sendRelease(r);
    QCoreApplication::processEvents();
  }
  const QStringList oneAtATime = tapeLines();
  const QString entryOneAtATime = entry();
  // Guards the comparison: if the keys did nothing, two empty tapes would match.
  QVERIFY(oneAtATime.size() > 200);

  // The second run needs an empty tape and a calculator in its starting state. Closing comes first
  // because openForm notes the current directory as the one to return to, and until closeForm
  // restores it that is the temporary folder.
  closeForm();
  QVERIFY(openForm());
  typeAtOnce(releases, oneAtATime);
  QCOMPARE(entry(), entryOneAtATime);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here as well.
QTEST_MAIN(KeyboardMapTest)
#include "keyboard_map_test.moc"
