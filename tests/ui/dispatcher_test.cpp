// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QEventLoop>
#include <QTimer>

#include "ui/main_window/dispatcher.h"

using namespace ovalith;

class DispatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void whatComesDuringACommandWaitsForIt();
  void aModalBoxInsideACommandHoldsTheNextOneBack();
  void anActionsOwnCommandsRunAtOnce();

 private:
  QStringList log_;
  Dispatcher dispatcher_;
  std::function<void()> note(const char* what) {
    return [this, what] { log_ << QString::fromLatin1(what) + (dispatcher_.busy() ? "*" : ""); };
  }
};

// Commands and actions that come while a command runs wait for it, in the
// order they came; an action asked for twice waits once; an action runs
// outside any command (no *), and when nothing runs all of them at once.
void DispatcherTest::whatComesDuringACommandWaitsForIt() {
  log_.clear();
  dispatcher_.Run([this] {
    note("A")();
    dispatcher_.Run(note("B"));
    dispatcher_.Defer("activation", note("activation"));
    dispatcher_.Run(note("C"));
    dispatcher_.Defer("activation", note("activation again"));
    note("A ends")();
  });
  QCOMPARE(log_, QStringList({"A*", "A ends*", "B*", "activation", "C*"}));
  QVERIFY(!dispatcher_.busy());

  log_.clear();
  dispatcher_.Defer("activation", note("at once"));
  dispatcher_.Run(note("D"));
  QCOMPARE(log_, QStringList({"at once", "D*"}));
}

// A box's nested event loop delivers a click: its command runs after the
// command that shows the box.
void DispatcherTest::aModalBoxInsideACommandHoldsTheNextOneBack() {
  log_.clear();
  dispatcher_.Run([this] {
    QEventLoop box;
    QTimer::singleShot(0, &box, [&] {
      dispatcher_.Run(note("click"));
      box.quit();
    });
    box.exec();
    note("box closed")();
  });
  QCOMPARE(log_, QStringList({"box closed*", "click*"}));
}

// An action that dispatches (the activation's handler) gets its command run
// before it goes on; what waited behind it follows it.
void DispatcherTest::anActionsOwnCommandsRunAtOnce() {
  log_.clear();
  dispatcher_.Run([this] {
    dispatcher_.Defer("activation", [this] {
      dispatcher_.Run(note("restore"));
      note("activation ends")();
    });
    dispatcher_.Defer("end of the run", note("end"));
  });
  QCOMPARE(log_, QStringList({"restore*", "activation ends", "end"}));
}

QTEST_GUILESS_MAIN(DispatcherTest)
#include "dispatcher_test.moc"
