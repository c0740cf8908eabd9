// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/accessibility.h"

#include <QAccessibleWidget>

#include "ui/controls/flat_key.h"
#include "ui/keyboard_keys.h"
#include "ui/controls/tape_view.h"

namespace ovalith {

namespace {

// A flat key keeps the toolkit's enabled state on (it must still see the
// pointer); its own flag is what a screen reader has to hear.
class FlatKeyAccessible : public QAccessibleWidget {
 public:
  explicit FlatKeyAccessible(FlatKey* key) : QAccessibleWidget(key, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    QString result = QAccessibleWidget::text(t);
    // The name from the base class wins; the painted caption stands in only when that name comes
    // back empty.
    if (t == QAccessible::Name && result.isEmpty()) result = key()->text();
    return result;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The base class reads the widget's own enabled state, which stays on for a flat key, so a
    // switched-off key has to be marked here.
    if (!key()->keyEnabled()) {
      s.disabled = true;
      s.focusable = false;
    }
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  // click() emits the button's signals without passing through FlatKey's mouse handlers, so the
  // key shows no pressed look and held_ stays as it was. It also knows nothing of FlatKey's own
  // flag, hence the test of keyEnabled() first.
  void doAction(const QString& action) override {
    // Pressed while switched off, the key does nothing, as under a click.
    if (action == pressAction() && key()->keyEnabled()) key()->click();
  }

 private:
  FlatKey* key() const { return static_cast<FlatKey*>(widget()); }
};

// The tape read as one text, lines separated by line feeds. Read-only here:
// the user edits the tape in the window itself.
class TapeAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TapeAccessible(TapeView* tape) : QAccessibleWidget(tape, QAccessible::EditableText) {}

  // The caller receives a bare void*, so the cast to QAccessibleTextInterface* must come first:
  // that base sits at a different address within the object than QAccessibleWidget, and returning
  // plain this would hand out the wrong one.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.editable = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return whole();
    return QAccessibleWidget::text(t);
  }

  // QAccessibleTextInterface
  QString text(int start, int end) const override { return whole().mid(start, end - start); }
  // Counts UTF-16 units, the same units text(start, end) cuts by, and a line feed counts as one:
  // for "12", a line feed and "5" this gives 4, and text(3, 4) gives "5".
  int characterCount() const override { return static_cast<int>(whole().size()); }
  // The caret is reported behind the last character, wherever it stands in the window.
  int cursorPosition() const override { return characterCount(); }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  QString whole() const { return static_cast<const TapeView*>(widget())->text(); }
};

// Qt offers the class names from the object's meta-object, starting with its own class and going
// up through its bases. They include the namespace, so renaming or moving a class without changing
// the string here loses its special object. A null result lets Qt go on looking.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("ovalith::FlatKey")) return new FlatKeyAccessible(static_cast<FlatKey*>(object));
  if (className == QLatin1String("ovalith::TapeView")) return new TapeAccessible(static_cast<TapeView*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleKinds() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

QString AccessibleKeyName(Key key) {
  static const char* const kDigits = "0123456789ABCDEF";
  // Relies on the sixteen digit keys having indexes 0 to 15 in order of value: index 12 picks 'C'
  // and gives "Digit C".
  if (Index(key) < 16) return QStringLiteral("Digit ") + QLatin1Char(kDigits[Index(key)]);
  switch (key) {
    case Key::Point: return QStringLiteral("Point");
    case Key::And: return QStringLiteral("And");
    case Key::Or: return QStringLiteral("Or");
    case Key::Xor: return QStringLiteral("Exclusive or");
    case Key::Not: return QStringLiteral("Not");
    case Key::Hex: return QStringLiteral("Hexadecimal");
    case Key::Dec: return QStringLiteral("Decimal");
    case Key::Bin: return QStringLiteral("Binary");
    case Key::Oct: return QStringLiteral("Octal");
    case Key::Enter: return QStringLiteral("Enter");
    case Key::Sign: return QStringLiteral("Change sign");
    case Key::Store: return QStringLiteral("Store in register");
    case Key::Recall: return QStringLiteral("Recall register");
    case Key::Backspace: return QStringLiteral("Backspace");
    case Key::Add: return QStringLiteral("Plus");
    case Key::Subtract: return QStringLiteral("Minus");
    case Key::Multiply: return QStringLiteral("Multiply");
    case Key::Divide: return QStringLiteral("Divide");
    case Key::Clear: return QStringLiteral("Clear");
    case Key::Quit: return QStringLiteral("Quit");
    default: break;
  }
  return QString::fromLatin1(KeyName(key));
}

QString AccessibleKeyDescription(Key key) {
  const QString keyboardKey = KeyboardKeyFor(key);
  // Tested before the sentence is built, or a key without a keyboard equivalent would be described
  // with a gap in the middle.
  if (keyboardKey.isEmpty()) return {};
  return QStringLiteral("Press %1 on the keyboard").arg(keyboardKey);
}

}  // namespace ovalith
