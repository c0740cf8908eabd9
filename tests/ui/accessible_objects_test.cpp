// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/form_fixture.h"
#include "ui/controls/flat_key.h"
#include "ui/controls/push_key.h"
#include "ui/controls/tape_view.h"

#include <QtTest>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QMenu>

using namespace ovalith;

// What assistive technology reads from the window's objects, asked through
// Qt's accessibility interfaces as the AT-SPI bridge asks them.
class AccessibleObjectsTest : public QObject, private FormFixture {
  Q_OBJECT

 private slots:
  // Each test gets its own freshly opened window; if opening fails, QtTest skips the test
  // function.
  void init() { QVERIFY(openForm()); }
  void cleanup() { closeForm(); }

  void switchedOffFlatKeyIsUnavailableAndIgnoresPress();
  void menuItemsReportTheirCheckMarks();
  void tapeReadsAsText();

 private:
  // Stops the whole run when nothing is found, so callers may use the result unchecked. Qt's
  // accessibility cache owns the interface; don't delete it.
  QAccessibleInterface* accessible(const char* name) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(find<QObject>(name));
    if (!object) qFatal("no accessible object for %s", name);
    return object;
  }

  // Goes through the action interface instead of click(), so the control's own accessible action
  // is what gets tested.
  void press(const char* name) {
    QAccessibleInterface* object = accessible(name);
    object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }
};

void AccessibleObjectsTest::switchedOffFlatKeyIsUnavailableAndIgnoresPress() {
  auto* plus = find<FlatKey>("BtnPlus");
  QAccessibleInterface* object = accessible("BtnPlus");
  QCOMPARE(object->role(), QAccessible::Button);
  QCOMPARE(object->text(QAccessible::Name), QStringLiteral("Plus"));
  QCOMPARE(object->text(QAccessible::Description), QStringLiteral("Press P on the keyboard"));
  // In a fresh window the key's own flag is already clear, and the accessible state must follow
  // that flag, not QWidget's.
  QVERIFY(!plus->keyEnabled());
  QVERIFY(object->state().disabled);
  // The window itself still treats the key as enabled, so it sees the pointer.
  QVERIFY(plus->isEnabled());
  // The press action stays listed even while the key is unavailable.
  QVERIFY(object->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

  // Enters 7 and then 5, so a plus that did work would have two numbers to add.
  find<PushKey>("Btn7")->click();
  press("BtnEnter");
  find<PushKey>("Btn5")->click();
  // Taken after the entry, so only the press on plus could make the tape differ.
  const QStringList before = tapeLines();
  // A screen reader's press on a switched-off key does what a click does: nothing.
  find<FlatKey>("BtnPlus")->setKeyEnabled(false);
  press("BtnPlus");
  QCOMPARE(tapeLines(), before);

  // The key's own flag back on: available again, and a press adds.
  find<FlatKey>("BtnPlus")->setKeyEnabled(true);
  QVERIFY(!object->state().disabled);
  press("BtnPlus");
  // 7 + 5 = 12, shown in hexadecimal as 0C.
  QCOMPARE(QString::fromStdString(form_->calculator().state().EntryLineText), QStringLiteral("0Cx"));
}

void AccessibleObjectsTest::menuItemsReportTheirCheckMarks() {
  auto* menu = find<QMenu>("PopupMenu1");
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(menu);
  QVERIFY(object);
  QCOMPARE(object->childCount(), 6);
  // Reads the states anew on each call and keeps menu order, which the expected lists rely on.
  auto checkedItems = [&] {
    QStringList checked;
    for (int i = 0; i < object->childCount(); ++i) {
      QAccessibleInterface* item = object->child(i);
      if (item->state().checked) checked << item->text(QAccessible::Name);
    }
    return checked;
  };
  QVERIFY(object->child(1)->state().checkable);
  QVERIFY(!object->child(0)->state().checkable);  // Clear is a command
  QCOMPARE(checkedItems(), QStringList{QStringLiteral("Font 8")});
  // Choosing a size moves the mark from Font 8 to Font 12, while Bold is marked alongside it.
  menu->actions().at(3)->trigger();  // Font 12
  menu->actions().at(4)->trigger();  // Bold
  QCOMPARE(checkedItems(), (QStringList{QStringLiteral("Font 12"), QStringLiteral("Bold")}));
}

void AccessibleObjectsTest::tapeReadsAsText() {
  // Puts something on the tape, as an empty one would make the comparisons below prove nothing.
  find<PushKey>("Btn7")->click();
  press("BtnEnter");
  QAccessibleInterface* object = accessible("Memo1");
  QCOMPARE(object->text(QAccessible::Name), QStringLiteral("Tape"));
  QAccessibleTextInterface* text = object->textInterface();
  QVERIFY(text);
  const QString shown = find<TapeView>("Memo1")->text();
  QVERIFY(!shown.isEmpty());
  QCOMPARE(text->characterCount(), shown.size());
  QCOMPARE(text->text(0, text->characterCount()), shown);
  // The end offset is exclusive, so 0 to 1 is just the first character.
  QCOMPARE(text->text(0, 1), shown.left(1));
}

QTEST_MAIN(AccessibleObjectsTest)
#include "accessible_objects_test.moc"
