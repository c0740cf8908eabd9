// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/form_fixture.h"
#include "ui/colours.h"
#include "ui/controls/aligned_edit.h"
#include "ui/controls/flat_key.h"
#include "ui/controls/push_key.h"
#include "ui/controls/register_list.h"
#include "ui/main_window/main_window.h"
#include "ui/controls/tape_view.h"
#include "app/termination_signals.h"
#include "ui/main_window/window_placement.h"

#include <QtTest>

#include <QClipboard>
#include <stdexcept>
#include <QScrollBar>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWindow>

#include <csignal>
#include <memory>
#include <stdexcept>

using namespace ovalith;

namespace {

const QColor kSilver = ColourFromBgr(ovalith::kColourSilver);
const QColor kOperatorOn = ColourFromBgr(ovalith::kColourOperatorOn);
const QColor kSelecting = ColourFromBgr(ovalith::kColourSelecting);
const QColor kYellow(0xFF, 0xFF, 0x00);

// A face pixel clear of border, 3-D edge and caption.

}  // namespace

// QtTest runs each private slot as a test of its own, and the _data slots feed rows to the test of
// the same name. Tests reach the calculator in two ways: through the widgets, found by object
// name, or through Dispatch on form_ when a command has to be made up. They then compare what the
// widgets show, what the calculator's state holds and, after an end of run, the bytes in the saved
// files.
class WindowTest : public QObject, private FormFixture {
  Q_OBJECT

 private slots:
  // Runs before every test, and before every row of a data-driven one, so tests do not inherit
  // tape lines, radix or fonts from each other. If the form does not open, QtTest leaves the test
  // body out.
  void init();
  void cleanup();

  void shortCalculationShowsEntryAndTape();
  void keyFacesFollowTheCalculator();
  void disabledFlatKeyShowsNothingAndDoesNotClick();
  void doubleClickEntersTwoDigitsButRunsEnterOnce();
  void checkBoxSwitchesTheView();
  void registerListShowsSavedRegistersOnceBuilt();
  void radioButtonClickChangesRadix();
  void tapeMenuItems();
  void aTapeFontChangeKeepsTheNewestLinesInView();
  void alignmentFromCompanionLineMenuAlignsEntryLine();
  void handlerErrorIsSwallowedAndPartialEffectsShow();
  void aProgrammingErrorInACommandFailsTheTest();
  void aTapeEditTypedDuringACommandIsKeptWhole();
  void typedEntryTextReachesCalculator();
  void aPasteOverTheEntryGoesWholeOnTheTape();
  void anUnreadablePasteIsMarkedWithOneBell();
  void newTapeLinesAreAppendedNotReloaded();
  void userEditOfTapeIsKeptAtClose();
  void terminationSignalEndsRunAsClose_data();
  void terminationSignalEndsRunAsClose();
  void divisionByZeroBoxIsModalAndTheOperationGoesOn();
  void stayOnTopTogglesFlagAndGlyphColour();
  void trayKeyWithoutTrayMinimisesInsteadOfHiding();
  void pressOnSkinReachesTheWindow();
  void closeBeforeFirstActivationKeepsTheSavedTape();
  void secondWindowOnTheSameFoldersSavesNothingAndSaysSo();
  void radioCaptionsFitWhole();
  void savedPlaceIsRestoredWhereAScreenShowsIt_data();
  void savedPlaceIsRestoredWhereAScreenShowsIt();
  void restoredPlaceIsAlwaysReachable_data();
  void restoredPlaceIsAlwaysReachable();
  void terminationDuringDivisionBoxLetsTheHandlerFinish();

 private:
  // The click goes straight to the named widget, at its centre, without passing through the native
  // window. Tests that depend on Qt's own hit-testing or double-click detection must send to
  // windowHandle() instead.
  void click(const char* name) { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton); }
  void clickKeys(std::initializer_list<const char*> names) {
    for (const char* name : names) click(name);
  }
  // Runs the action as if its menu item had been chosen, with no menu opened; a checkable action
  // changes its mark as well.
  void trigger(const char* item) { find<QAction>(item)->trigger(); }
};

void WindowTest::init() { QVERIFY(openForm()); }

void WindowTest::cleanup() { closeForm(); }

void WindowTest::shortCalculationShowsEntryAndTape() {
  // 5 Enter puts the first operand on the tape, and 3 Plus adds to it: 05 + 03 = 08. The entry
  // line shows the radix suffix x, while the tape lines end in a space where the suffix was cut.
  clickKeys({"Btn5", "BtnEnter", "Btn3", "BtnPlus"});

  QCOMPARE(find<AlignedEdit>("EditX")->text(), QStringLiteral("08x"));
  QCOMPARE(tapeLines(), QStringList({QStringLiteral("» 05 "), QStringLiteral("+ 03 "), QStringLiteral("08 ")}));
}

void WindowTest::keyFacesFollowTheCalculator() {
  // With nothing entered yet, Plus has its resting colour; after the first operand is entered, it
  // must light up.
  QCOMPARE(pixel("BtnPlus"), kSilver);
  QCOMPARE(pixel("EditX", QPoint(20, 11)), kYellow);

  clickKeys({"Btn5", "BtnEnter"});
  QCOMPARE(pixel("BtnPlus"), kOperatorOn);

  click("BtnSTO");
  // After STO the digit keys choose a register, so they take the selecting colour. Three of them,
  // F included, stand for the rest.
  for (const char* digit : {"Btn0", "Btn7", "BtnF"}) QCOMPARE(pixel(digit), kSelecting);
}

void WindowTest::disabledFlatKeyShowsNothingAndDoesNotClick() {
  auto* plus = find<FlatKey>("BtnPlus");
  // Precondition: on a fresh form there is no operand, so Plus is off. Were it on, the checks
  // below would test the wrong state.
  QVERIFY(!plus->keyEnabled());
  const QString entry = find<AlignedEdit>("EditX")->text();
  const QPointF inside(10, 10);
  // The hover event is built by hand, so the test does not depend on where the real pointer is.
  QEnterEvent enter(inside, inside, plus->mapToGlobal(inside));
  QApplication::sendEvent(plus, &enter);
  QCOMPARE(pixel("BtnPlus"), kSilver);

  // Press and release are sent apart so that the face can be looked at while the button is still
  // down.
  QTest::mousePress(plus, Qt::LeftButton, {}, inside.toPoint());
  QCOMPARE(pixel("BtnPlus"), kSilver);
  QTest::mouseRelease(plus, Qt::LeftButton, {}, inside.toPoint());

  QCOMPARE(tapeLines(), QStringList());
  QCOMPARE(find<AlignedEdit>("EditX")->text(), entry);
}

void WindowTest::doubleClickEntersTwoDigitsButRunsEnterOnce() {
  // Through the window, so that Qt itself turns the second press into a double click.
  QWindow* window = form_->windowHandle();
  // geometry() is relative to the parent, so its centre is a window point only as long as the key
  // is a direct child of the form. Both presses must count for a digit, giving 55.
  QTest::mouseDClick(window, Qt::LeftButton, {}, find<QWidget>("Btn5")->geometry().center());
  QCOMPARE(find<AlignedEdit>("EditX")->text(), QStringLiteral("55x"));

  QTest::mouseDClick(window, Qt::LeftButton, {}, find<QWidget>("BtnEnter")->geometry().center());
  // Had the second press run Enter again, a second line would stand on the tape.
  QCOMPARE(tapeLines(), QStringList({QStringLiteral("» 55 ")}));
}

void WindowTest::checkBoxSwitchesTheView() {
  auto* frameBottom = find<QLabel>("Image3");
  QCOMPARE(form_->height(), 385);
  QCOMPARE(frameBottom->y(), 378);

  click("CheckBox1");
  // The window grows by 225 pixels, 385 to 610, and the frame's bottom edge moves by the same 225,
  // 378 to 603, so it stays 7 pixels above the window's lower edge.
  QCOMPARE(form_->height(), 610);
  QCOMPARE(frameBottom->y(), 603);
  QVERIFY(form_->rect().contains(find<QWidget>("MRegs")->geometry()));

  click("CheckBox1");
  QCOMPARE(form_->height(), 385);
  QCOMPARE(frameBottom->y(), 378);
}

void WindowTest::registerListShowsSavedRegistersOnceBuilt() {
  // The list is built after the first frame of the shorter window; it
  // must still show the registers read at the start and stored since.
  QTemporaryDir other;
  QFile memory(QDir(other.path()).filePath(QStringLiteral("memory.hxx")));
  QVERIFY(memory.open(QIODevice::WriteOnly));
  memory.write("M0 = 1.50\r\nM1 = \r\nM2 = 7.00\r\n");
  // Closed before the window is made, so that the bytes are on disk when it reads its saved state.
  memory.close();

  // A second window with a folder of its own, used for all four locations, keeps this test's files
  // apart from those of the fixture's form.
  MainWindow form(std::make_unique<ovalith::SavingSession>(
      ovalith::FileLocations{other.path(), other.path(), other.path(), other.path()}));
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  RegisterList* registers = nullptr;
  // qWaitFor keeps the event loop turning while it polls, which gives the late construction its
  // chance to run. The lambda assigns as it tests: findChild returns null until the list exists,
  // and the last result stays in registers.
  QVERIFY(QTest::qWaitFor([&] { return (registers = form.findChild<RegisterList*>(QStringLiteral("MRegs"))); }));
  // The empty register M1 keeps its line, so a line's position still equals its register number.
  // The file's CR LF pairs come back as plain line feeds.
  QCOMPARE(registers->toPlainText(), QStringLiteral("M0 = 1.50\nM1 = \nM2 = 7.00"));
  // isVisibleTo asks whether the list is hidden in its own right; it does not tell whether the
  // window is tall enough to show it.
  QVERIFY(registers->isVisibleTo(&form));

  for (const char* key : {"Btn5", "BtnSTO", "Btn1"})
    QTest::mouseClick(form.findChild<QWidget*>(QString::fromLatin1(key)), Qt::LeftButton);
  const QString stored = QString::fromStdString(form.calculator().state().RegisterLines[1]);
  // Guards the next comparison: if the store had done nothing, list and state would still agree on
  // the old empty line.
  QVERIFY(stored != QStringLiteral("M1 = "));
  QCOMPARE(registers->toPlainText().split(QLatin1Char('\n')).value(1), stored);
}

void WindowTest::radioButtonClickChangesRadix() {
  auto* spin = find<QSpinBox>("RxSpinEdit1");
  // The spin box goes with the decimal radix: hidden at the start, shown once Dec is chosen and
  // hidden again by Hex.
  QVERIFY(!spin->isVisible());

  click("RadioButton2");
  QCOMPARE(form_->calculator().state().ShownRadixCaption(), std::string_view("Dec"));
  QVERIFY(find<QRadioButton>("RadioButton2")->isChecked());
  QVERIFY(!find<QRadioButton>("RadioButton1")->isChecked());
  QVERIFY(spin->isVisible());

  // A radix change from a key moves the radio mark without a second change.
  click("BtnHex");
  QCOMPARE(form_->calculator().state().ShownRadixCaption(), std::string_view("Hex"));
  QVERIFY(find<QRadioButton>("RadioButton1")->isChecked());
  QVERIFY(!spin->isVisible());
}

void WindowTest::tapeMenuItems() {
  auto* tape = find<TapeView>("Memo1");
  auto* registers = find<RegisterList>("MRegs");

  clickKeys({"Btn5", "BtnEnter"});
  QCOMPARE(tapeLines().size(), 1);
  trigger("Clear1");
  QCOMPARE(tapeLines(), QStringList());

  trigger("Font121");
  QCOMPARE(tape->font().pointSize(), 12);
  // The register list has no font items of its own here; it must follow the tape's size and
  // weight.
  QCOMPARE(registers->font().pointSize(), 12);
  QVERIFY(find<QAction>("Font121")->isChecked());
  QVERIFY(!find<QAction>("Font81")->isChecked());

  trigger("Bold1");
  QVERIFY(tape->font().bold());
  QVERIFY(registers->font().bold());
  QVERIFY(find<QAction>("Bold1")->isChecked());
  trigger("Bold1");
  QVERIFY(!tape->font().bold());
  QVERIFY(!registers->font().bold());
  QVERIFY(!find<QAction>("Bold1")->isChecked());

  // Symbol keeps the radix suffix on the next tape line; cleared, it is cut again.
  trigger("Symbol1");
  QVERIFY(find<QAction>("Symbol1")->isChecked());
  clickKeys({"Btn7", "BtnEnter"});
  QCOMPARE(tapeLines().last(), QStringLiteral("» 07x "));
  trigger("Symbol1");
  clickKeys({"Btn9", "BtnEnter"});
  QCOMPARE(tapeLines().last(), QStringLiteral("» 09 "));
  // Two lines, because Clear1 emptied the tape earlier: 07x from the time with Symbol on, and 09
  // from after it was turned off. The change does not rewrite the line already there.
  QCOMPARE(tapeLines().size(), 2);
}

void WindowTest::aTapeFontChangeKeepsTheNewestLinesInView() {
  // Forty entries make more lines than the view can hold. Without a scroll range the comparison
  // below would be 0 with 0 and prove nothing, hence the check of maximum() first.
  for (int i = 0; i < 40; ++i) clickKeys({"Btn1", "BtnEnter"});
  QScrollBar* bar = find<TapeView>("Memo1")->verticalScrollBar();
  for (const char* item : {"Font121", "Font101", "Font121", "Font81"}) {
    trigger(item);
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
  }
}

void WindowTest::alignmentFromCompanionLineMenuAlignsEntryLine() {
  auto* companion = find<AlignedEdit>("umEdit1");
  const QPoint at(5, 5);
  // The request is sent directly, and sendEvent returns only when its handler does. The visibility
  // check after it therefore needs a menu shown without blocking; one run in a nested event loop
  // would hold the test here until it closed.
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, companion->mapToGlobal(at));
  QApplication::sendEvent(companion, &request);
  auto* menu = find<QMenu>("PopupMenu2");
  QVERIFY(menu->isVisible());

  trigger("Left1");
  menu->close();
  // The menu was opened over the companion line, yet the item acts on the entry line; the
  // companion must stay centred.
  QCOMPARE(find<AlignedEdit>("EditX")->shownAlignment(), Qt::AlignLeft);
  QCOMPARE(companion->shownAlignment(), Qt::AlignHCenter);
  QVERIFY(find<QAction>("Left1")->isChecked());
  QVERIFY(!find<QAction>("Right1")->isChecked());

  // The same item again keeps the mark instead of toggling it off.
  trigger("Left1");
  QVERIFY(find<QAction>("Left1")->isChecked());
}

void WindowTest::handlerErrorIsSwallowedAndPartialEffectsShow() {
  // The command changes the entry and then throws. Dispatch must take the CalcError without
  // passing it on and still bring the widgets up to date, so the text typed before the throw has
  // to appear.
  form_->Dispatch([](ovalith::Calculator& calc) {
    calc.EntryLineTyped("1234x");
    throw ovalith::CalcError(ovalith::CalcError::Kind::Invalid, "stops the handler here");
  });
  QCOMPARE(find<AlignedEdit>("EditX")->text(), QStringLiteral("1234x"));

  click("Btn5");  // extends the typed number, as a keyed one
  // The fifth digit makes 12345, which is padded to an even count, 012345, and split before the
  // last four digits: 01 2345.
  QCOMPARE(find<AlignedEdit>("EditX")->text(), QStringLiteral("01 2345x"));
}

void WindowTest::aProgrammingErrorInACommandFailsTheTest() {
#ifndef NDEBUG
  // QSKIP returns from the function, so in a build with assertions the throw below is not reached
  // and cannot stop the whole test program.
  QSKIP("a build with assertions stops at a programming error");
#endif
  // The failure the throw causes is the expected one; without it the check
  // after it would be an unexpected pass and fail this test.
  QEXPECT_FAIL("", "a command that throws a programming error fails the test", Continue);
  form_->Dispatch([](ovalith::Calculator&) { throw std::logic_error("a programming error"); });
  QVERIFY(true);
  // The window goes on after it.
  click("Btn5");
  QCOMPARE(find<AlignedEdit>("EditX")->text(), QStringLiteral("05x"));
}

void WindowTest::aTapeEditTypedDuringACommandIsKeptWhole() {
  // Typed while a command runs (as into a modal box's event loop), each
  // keystroke's edit reaches the tape at once, so the next one is built on
  // it and none is lost.
  clickKeys({"Btn5", "BtnEnter"});
  auto* tape = find<TapeView>("Memo1");
  tape->setFocus();
  tape->moveCaretToEnd();
  // The keys are typed inside the command, so the edits arrive while Dispatch is still running.
  // The caret was put at the end first, so the letters follow "05 ".
  form_->Dispatch([&](Calculator&) { QTest::keyClicks(tape, "xyz"); });
  QCOMPARE(tapeLines(), QStringList({QStringLiteral("» 05 xyz")}));
  const std::string kept = form_->calculator().state().tape.Text();
  // Checks the calculator's own copy of the tape, where » is the single byte BB. rfind with
  // position 0 tests the beginning of the text, and equal results from find and rfind mean that
  // xyz occurs once, so no keystroke was applied twice.
  QVERIFY2(kept.rfind("\xBB 05 xyz", 0) == 0 && kept.find("xyz") == kept.rfind("xyz"), kept.c_str());
}

void WindowTest::typedEntryTextReachesCalculator() {
  auto* entry = find<AlignedEdit>("EditX");
  entry->setFocus();
  entry->selectAll();
  // Pasted: typed digits would also press their keys.
  QGuiApplication::clipboard()->setText(QStringLiteral("1A×"));
  QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
  // The state holds Windows-1252 bytes, so the pasted × must arrive as the one byte D7.
  QCOMPARE(form_->calculator().state().EntryLineText, std::string("1A\xD7"));
}

void WindowTest::aPasteOverTheEntryGoesWholeOnTheTape() {
  auto* entry = find<AlignedEdit>("EditX");
  clickKeys({"Btn1", "Btn2", "BtnEnter"});
  // The three texts cover a number starting with a digit, one made of letters alone, and one with
  // a prefix and a small letter. The last must lose its prefix and be capitalised: 0x2a becomes
  // 2A.
  for (const char* pasted : {"1F", "BEEF", "0x2a"}) {
    entry->setFocus();
    entry->selectAll();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    click("BtnEnter");
  }
  QCOMPARE(tapeLines(), QStringList({"» 12 ", "» 1F ", "» BEEF ", "» 2A "}));
  QCOMPARE(entry->text(), QStringLiteral("2Ax"));
}

void WindowTest::anUnreadablePasteIsMarkedWithOneBell() {
  auto* entry = find<AlignedEdit>("EditX");
  QSignalSpy bell(form_.get(), &MainWindow::bellRung);
  clickKeys({"Btn1", "Btn2", "BtnEnter"});
  // Taken while the line is still in order, so that the end of the test can tell whether the mark
  // was fully removed.
  const QColor normalText = entry->palette().color(QPalette::Active, QPalette::Text);
  entry->setFocus();
  entry->selectAll();
  // G is not a hexadecimal digit, so the text cannot be read as a number.
  QGuiApplication::clipboard()->setText(QStringLiteral("0x1G"));
  QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(entry, Qt::Key_Return);
  // Delivers whatever the key press left in the event queue, so a late second bell would be
  // counted below.
  QCoreApplication::processEvents();

  // Nothing changed, but the text stands selected in the error colour and the bell rang once.
  QCOMPARE(tapeLines(), QStringList({"» 12 "}));
  QCOMPARE(entry->text(), QStringLiteral("0x1G"));
  QCOMPARE(entry->selectedText(), entry->text());
  const QColor red = ColourFromBgr(ovalith::kColourRed);
  // Selected text is drawn on the highlight colour, so the mark needs that role while the line is
  // active and the text role for when it is not.
  QCOMPARE(entry->palette().color(QPalette::Active, QPalette::Highlight), red);
  QCOMPARE(entry->palette().color(QPalette::Inactive, QPalette::Text), red);
  QCOMPARE(bell.count(), 1);

  // The next edit takes the mark off; the mended text then goes on.
  entry->end(false);
  // The caret was moved to the end without selecting, so Backspace takes off just the G. With the
  // selection still standing it would delete the whole text.
  QTest::keyClick(entry, Qt::Key_Backspace);
  QCOMPARE(entry->palette().color(QPalette::Active, QPalette::Text), normalText);
  QCOMPARE(entry->text(), QStringLiteral("0x1"));
  QTest::keyClick(entry, Qt::Key_Return);
  QCOMPARE(tapeLines(), QStringList({"» 12 ", "» 01 "}));
  QCOMPARE(bell.count(), 1);
}

void WindowTest::newTapeLinesAreAppendedNotReloaded() {
  form_->Dispatch([](ovalith::Calculator& calc) { calc.TapeEdited(0, 0, std::vector<std::string>(1000, "\xBB 01 ")); });
  QCOMPARE(tapeLines().size(), 1000);

  TapeView* tape = find<TapeView>("Memo1");
  // Scrolled to the top first; otherwise the view might already stand at the end and the check for
  // scrolling would pass by itself.
  tape->verticalScrollBar()->setValue(0);
  clickKeys({"Btn5", "BtnEnter"});

  QCOMPARE(tapeLines().size(), 1001);
  QCOMPARE(tapeLines().last(), QStringLiteral("» 05 "));
  // The new line is scrolled into view.
  QCOMPARE(tape->verticalScrollBar()->value(), tape->verticalScrollBar()->maximum());
  QVERIFY(tape->topLine() > 990);
}
void WindowTest::userEditOfTapeIsKeptAtClose() {
  clickKeys({"Btn5", "BtnEnter"});
  auto* tape = find<TapeView>("Memo1");
  tape->setFocus();
  tape->moveCaretToEnd();
  // Letters that press no key.
  QTest::keyClicks(tape, QStringLiteral("now"));

  QVERIFY(form_->close());
  QCOMPARE(form_->calculator().state().tape.Lines(), std::vector<std::string>({"\xBB 05 now"}));
  QFile saved(QDir(dir_->path()).filePath(QStringLiteral("tape.hxx")));
  QVERIFY(saved.open(QIODevice::ReadOnly));
  // On disk the line has its Windows-1252 byte for » and ends in CR LF.
  QCOMPARE(saved.readAll(), QByteArray("\xBB 05 now\r\n"));
}

void WindowTest::terminationSignalEndsRunAsClose_data() {
  QTest::addColumn<bool>("hiddenInTray");
  QTest::newRow("shown") << false;
  QTest::newRow("hidden in the tray") << true;
}

void WindowTest::terminationSignalEndsRunAsClose() {
  QFETCH(bool, hiddenInTray);
  // Must exist before the signal is raised: by default SIGTERM ends the process, and the test
  // program with it.
  TerminationSignals endSignals;
  connect(&endSignals, &TerminationSignals::requested, form_.get(), &MainWindow::EndRun);
  // Connected after EndRun. Slots run in the order of connection, so by the time the spy has
  // counted the request, the window has already been ended.
  QSignalSpy requests(&endSignals, &TerminationSignals::requested);
  clickKeys({"Btn5", "BtnEnter"});
  if (hiddenInTray) form_->hide();

  std::raise(SIGTERM);
  // wait() counts emissions made while it runs, so the request has to come from the event loop and
  // not from within raise().
  QVERIFY(requests.wait(2000));
  QVERIFY(!form_->isVisible());
  QFile saved(QDir(dir_->path()).filePath(QStringLiteral("tape.hxx")));
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QCOMPARE(saved.readAll(), QByteArray("\xBB 05 \r\n"));
}

void WindowTest::divisionByZeroBoxIsModalAndTheOperationGoesOn() {
  QString title, text;
  int buttons = 0;
  bool hasIcon = true;
  bool modal = false;
  Qt::WindowFlags flags;
  int width = 0, titleWidth = 0;
  // The click on BtnDiv does not return while the box is up, so the box has to be examined from
  // inside its own event loop, where this timer fires. Everything is copied to locals before OK is
  // clicked, as the box may be gone afterwards. If no box is found, modal stays false and the test
  // fails.
  QTimer::singleShot(0, this, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    modal = box->isModal();
    flags = box->windowFlags();
    width = box->width();
    QFont bold = box->font();
    bold.setBold(true);
    titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
    title = box->windowTitle();
    text = box->text();
    buttons = static_cast<int>(box->buttons().size());
    hasIcon = box->icon() != QMessageBox::NoIcon;
    box->button(QMessageBox::Ok)->click();
  });
  clickKeys({"Btn5", "BtnEnter", "Btn0", "BtnDiv"});

  QVERIFY(modal);
  QCOMPARE(title, QStringLiteral("Error 0"));
  QCOMPARE(text, QStringLiteral("Division by zero"));
  QCOMPARE(buttons, 1);
  QVERIFY(!hasIcon);
  // A dialog with a close button and no other, wide enough for its whole
  // title (in bold, as title bars draw it) beside an icon and three title
  // buttons of a 24-pixel title bar.
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The icon and three buttons take four squares of 24 pixels, 96 in all: a title 50 pixels wide
  // needs a box of at least 146.
  QVERIFY2(width >= titleWidth + 4 * 24,
           qPrintable(QStringLiteral("%1 px for a %2 px title").arg(width).arg(titleWidth)));
  // After the box the operation wrote its operand and result lines.
  QCOMPARE(tapeLines().size(), 3);
}

void WindowTest::terminationDuringDivisionBoxLetsTheHandlerFinish() {
  // Ends the run while the division's handler is still waiting on the box.
  QTimer::singleShot(0, form_.get(), [this] { form_->EndRun(); });
  clickKeys({"Btn5", "BtnEnter", "Btn0", "BtnDiv"});

  QVERIFY(!form_->isVisible());
  QFile saved(QDir(dir_->path()).filePath(QStringLiteral("tape.hxx")));
  QVERIFY(saved.open(QIODevice::ReadOnly));
  // Three line ends: the entered 05, then the operand and result lines that the handler writes
  // after the box. A file saved while the box was still up would lack the last two.
  QCOMPARE(saved.readAll().count("\r\n"), 3);
}

void WindowTest::stayOnTopTogglesFlagAndGlyphColour() {
  auto* pin = find<FlatKey>("ButtonOnTop");
  const QPoint place = form_->pos();
  // The flag changes on the same native window: a new one would lose its place.
  const QWindow* native = form_->windowHandle();
  const WId id = form_->winId();
  click("ButtonOnTop");
  QVERIFY(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The widget and its native window each hold a copy of the flags, and both must agree.
  QVERIFY(form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  QCOMPARE(pin->captionColor(), kYellow);
  QVERIFY(form_->isVisible());
  QCOMPARE(form_->pos(), place);
  QCOMPARE(form_->windowHandle(), native);
  // The same QWindow object can be given a new platform window, so the pointer alone is not enough
  // and the id is compared too.
  QCOMPARE(form_->winId(), id);

  click("ButtonOnTop");
  QVERIFY(!form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QCOMPARE(pin->captionColor(), QColor(Qt::white));
  QVERIFY(form_->isVisible());
}

void WindowTest::trayKeyWithoutTrayMinimisesInsteadOfHiding() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) QSKIP("this platform has a notification area");
  click("ButtonTray");
  // Qt counts a minimised window as visible, so this tells minimising from hiding.
  QVERIFY(form_->isVisible());
  QVERIFY(form_->isMinimized());
}

void WindowTest::pressOnSkinReachesTheWindow() {
  // Left of the title-bar keys, on the drawn title bar; any button moves.
  struct PressCatcher : QObject {
    QObject* receiver = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      // The native window sees the press before the widgets do, so objects that are not widgets
      // are passed over. Only the first widget is kept, because an unaccepted press travels on to
      // the parents and would overwrite it.
      if (event->type() == QEvent::MouseButtonPress && !receiver && watched->isWidgetType()) receiver = watched;
      return false;
    }
  } catcher;
  qApp->installEventFilter(&catcher);
  QTest::mousePress(form_->windowHandle(), Qt::RightButton, {}, QPoint(120, 15));
  QTest::mouseRelease(form_->windowHandle(), Qt::RightButton, {}, QPoint(120, 15));
  qApp->removeEventFilter(&catcher);
  QCOMPARE(catcher.receiver, static_cast<QObject*>(form_.get()));
}

// The helper returns the caption that is cut off, or an empty string if there is none, so a
// failure names the culprit.
void WindowTest::radioCaptionsFitWhole() { QCOMPARE(radioCaptionThatDoesNotFit(), QString()); }

void WindowTest::savedPlaceIsRestoredWhereAScreenShowsIt_data() {
  QTest::addColumn<QPoint>("saved");
  QTest::addColumn<bool>("restored");
  QTest::newRow("on screen") << QPoint(50, 100) << true;
  QTest::newRow("mostly off the screen") << QPoint(700, 500) << false;
  QTest::newRow("monitor gone") << QPoint(-5000, -5000) << false;
  // Near the top of the int range: with a width of 300 the right edge would be 2147483349 + 299 =
  // 2147483648, one more than an int can hold. The place must be refused without relying on such a
  // sum.
  QTest::newRow("beyond any screen") << QPoint(2147483349, 100) << false;
  QTest::newRow("beyond any screen, negative") << QPoint(40, -2147483000) << false;
}

void WindowTest::savedPlaceIsRestoredWhereAScreenShowsIt() {
  QFETCH(QPoint, saved);
  QFETCH(bool, restored);
  QTemporaryDir other;
  QFile settings(QDir(other.path()).filePath(QStringLiteral("Ovalith.ini")));
  QVERIFY(settings.open(QIODevice::WriteOnly));
  settings.write(QStringLiteral("[AForm1]\r\nTop=%1\r\nLeft=%2\r\n").arg(saved.y()).arg(saved.x()).toLatin1());
  settings.close();

  MainWindow form(std::make_unique<ovalith::SavingSession>(
      ovalith::FileLocations{other.path(), other.path(), other.path(), other.path()}));
  // Compares two truth values, so a row marked false also fails if the window does turn up at the
  // saved place.
  QCOMPARE(form.pos() == saved, restored);
  // Whatever was saved, the title bar with its close box is on the screen.
  const QRect titleBar(form.pos(), QSize(form.width(), 33));
  QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(titleBar));
}

// The saved place against screens of other sizes, scales and arrangements,
// in the window's own (device-independent) pixels: at 200% a 1280x1024
// screen is 640x512 of them.
void WindowTest::restoredPlaceIsAlwaysReachable_data() {
  QTest::addColumn<QRect>("wanted");
  QTest::addColumn<QList<QRect>>("screens");
  QTest::addColumn<QPoint>("expected");

  const QList<QRect> single{QRect(0, 0, 1280, 1024)};
  const QList<QRect> leftOfPrimary{QRect(-1280, 0, 1280, 1024), QRect(0, 0, 1920, 1080)};
  const QSize window(300, 385);
  QTest::newRow("1x, on the screen") << QRect(QPoint(500, 300), window) << single << QPoint(500, 300);
  // Kept as it is: the title bar ends at 900 + 33 = 933, above the screen's 1024, even though the
  // window's bottom is at 1285.
  QTest::newRow("bottom off, title bar on") << QRect(QPoint(100, 900), window) << single << QPoint(100, 900);
  // The place is moved just far enough for the whole window to fit: 640 - 300 = 340 and 512 - 385
  // = 127.
  QTest::newRow("1x place at 200%") << QRect(QPoint(500, 300), window) << QList<QRect>{QRect(0, 0, 640, 512)}
                                    << QPoint(340, 127);
  // At y 1000 the title bar would end at 1033, below the screen, so the window moves to 1280 - 300
  // = 980 and 1024 - 385 = 639.
  QTest::newRow("a larger monitor's place") << QRect(QPoint(1200, 1000), window) << single << QPoint(980, 639);
  QTest::newRow("negative left, monitor left of the primary")
      << QRect(QPoint(-900, 200), window) << leftOfPrimary << QPoint(-900, 200);
  // From x -100 to 200, the window has 100 pixels on the left monitor and 200 on the primary, so
  // it goes to the primary's left edge.
  QTest::newRow("across two monitors: onto the one with more")
      << QRect(QPoint(-100, 100), window) << leftOfPrimary << QPoint(0, 100);
  QTest::newRow("under a top panel") << QRect(QPoint(100, 10), window) << QList<QRect>{QRect(0, 30, 1280, 994)}
                                     << QPoint(100, 30);
  // Across, there are 320 - 300 = 20 pixels to spare. Down, 240 - 385 is negative, so the top edge
  // wins and the title bar stays in reach.
  QTest::newRow("screen smaller than the window")
      << QRect(QPoint(50, 50), window) << QList<QRect>{QRect(0, 0, 320, 240)} << QPoint(20, 0);
}

void WindowTest::restoredPlaceIsAlwaysReachable() {
  QFETCH(QRect, wanted);
  QFETCH(QList<QRect>, screens);
  QFETCH(QPoint, expected);
  const std::optional<QPoint> place = ReachablePlace(wanted, 33, screens);
  QVERIFY(place);
  QCOMPARE(*place, expected);
  // And no screen at all shows the window: left to the window system.
  QVERIFY(!ReachablePlace(QRect(QPoint(-5000, -5000), wanted.size()), 33, screens));
}

void WindowTest::closeBeforeFirstActivationKeepsTheSavedTape() {
  // Ended before it was ever activated, the window never loaded the saved
  // state: its blank tape must not replace the saved one.
  QTemporaryDir other;
  const QString tapeFile = QDir(other.path()).filePath(QStringLiteral("tape.hxx"));
  QFile tape(tapeFile);
  QVERIFY(tape.open(QIODevice::WriteOnly));
  tape.write("\xBB 05 \r\n");
  tape.close();

  {
    MainWindow form(std::make_unique<ovalith::SavingSession>(
        ovalith::FileLocations{other.path(), other.path(), other.path(), other.path()}));
    // Precondition: the window has not been activated, so the blank tape is what it holds when it
    // ends.
    QVERIFY(form.calculator().state().FirstActivation);
    form.EndRun();
  }
  // Opened after the window's scope has closed, so a write made by its destructor would show up as
  // well.
  QVERIFY(tape.open(QIODevice::ReadOnly));
  QCOMPARE(tape.readAll(), QByteArray("\xBB 05 \r\n"));
}

void WindowTest::secondWindowOnTheSameFoldersSavesNothingAndSaysSo() {
  QTemporaryDir other;
  const ovalith::FileLocations where{other.path(), other.path(), other.path(), other.path()};
  const QString settings = QDir(other.path()).filePath(QStringLiteral("Ovalith.ini"));
  // Held by pointer so that it can be destroyed in the middle of the test, giving up the folders
  // while the later window is still to come.
  auto first = std::make_unique<MainWindow>(std::make_unique<ovalith::SavingSession>(where));
  QVERIFY(!first->findChild<QLabel*>(QStringLiteral("NotSavingNote")));
  {
    MainWindow second(std::make_unique<ovalith::SavingSession>(where));
    auto* note = second.findChild<QLabel*>(QStringLiteral("NotSavingNote"));
    QVERIFY(note);
    QVERIFY(note->isVisibleTo(&second));
    QVERIFY(!second.Saving());
    QCOMPARE(second.windowTitle(), QStringLiteral("Ovalith (not saving)"));
    // Right of the skin's title text (which ends at x 92), left of the title keys.
    auto* trayKey = second.findChild<QWidget*>(QStringLiteral("ButtonTray"));
    QVERIFY(note->x() >= 100 && note->geometry().right() < trayKey->x());
    second.SaveAll();
    // The settings file does not exist yet, as the first window has not saved; if it appears here,
    // the second one wrote it.
    QVERIFY(!QFile::exists(settings));
    // A close by the user says so, once.
    second.show();
    int boxes = 0;
    // Fires inside the box's event loop while close() is waiting, and accepts the box so that
    // close() can return.
    QTimer::singleShot(0, &second, [&] {
      if (auto* box = second.findChild<QMessageBox*>(QStringLiteral("NotSavingBox"))) {
        ++boxes;
        QVERIFY(box->text().contains(QStringLiteral("not saving")));
        box->accept();
      }
    });
    second.close();
    QCOMPARE(boxes, 1);
    QVERIFY(!QFile::exists(settings));
  }
  {
    // A termination signal's end shows no box: nothing may hold it up.
    MainWindow second(std::make_unique<ovalith::SavingSession>(where));
    second.show();
    second.EndRun();
    QVERIFY(!second.isVisible());
    QVERIFY(!second.findChild<QMessageBox*>(QStringLiteral("NotSavingBox")));
  }
  first->SaveAll();
  // Shows that the file was absent before because the second window does not save, and not because
  // the folder could not be written.
  QVERIFY(QFile::exists(settings));
  // Once the first is gone, the next window takes the folders over.
  first.reset();
  MainWindow third(std::make_unique<ovalith::SavingSession>(where));
  QVERIFY(!third.findChild<QLabel*>(QStringLiteral("NotSavingNote")));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
