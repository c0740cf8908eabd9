// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/keyboard_map.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "ui/controls/push_key.h"
#include "ui/platform/window_system.h"
#include "ui/platform/x11_auto_repeat.h"

using ovalith::Key;

namespace {

constexpr uint16_t kVkEnter = 0x0D;
constexpr uint16_t kVkLeft = 0x25;
constexpr uint16_t kVkDelete = 0x2E;

// X keycodes of the main row's 1 to 9 and 0 with the evdev key codes of
// Xorg, Xvfb and Wayland compositors: the digit by the key's place, whatever
// Shift or the layout make of it.
constexpr quint32 kScanCodeMainRow1 = 10;
constexpr quint32 kScanCodeMainRow0 = 19;

// Posted to the map when held key events may be delivered again.
const QEvent::Type kDrainBacklog = static_cast<QEvent::Type>(QEvent::registerEventType());
// While a modal box is open, held keys wait for it this long between looks.
constexpr int kModalWaitMs = 20;

// The on-screen key that a virtual-key code presses, or false.
bool KeyOfCode(uint16_t code, Key& key) {
  if (code >= '0' && code <= '9') {
    key = ovalith::DigitKey(code - '0');
    return true;
  }
  if (code >= 'A' && code <= 'F') {
    key = ovalith::DigitKey(10 + code - 'A');
    return true;
  }
  switch (code) {
    case kVkLeft: key = Key::BtnBack; return true;
    case kVkDelete: key = Key::ButtonClr; return true;
    case 'M': key = Key::BtnMinus; return true;
    case 'P': key = Key::BtnPlus; return true;
    case 'Q': key = Key::BtnDiv; return true;
    case 'T': key = Key::BtnMul; return true;
    default: return false;
  }
}

}  // namespace

QString KeyboardMap::KeyboardKeyFor(Key key) {
  if (key == Key::BtnEnter) return QStringLiteral("Enter");
  for (uint16_t code = kVkLeft; code <= 'Z'; ++code) {
    Key pressed;
    if (!KeyOfCode(code, pressed) || pressed != key) continue;
    switch (code) {
      case kVkLeft: return QStringLiteral("Left arrow");
      case kVkDelete: return QStringLiteral("Delete");
      default: return QString(QLatin1Char(static_cast<char>(code)));
    }
  }
  return {};
}

KeyboardMap::KeyboardMap(QWidget* form, std::function<QWidget*(Key)> keyWidget, std::function<void()> enterClick)
    : QObject(form), form_(form), keyWidget_(std::move(keyWidget)), enterClick_(std::move(enterClick)) {
  setObjectName(QStringLiteral("KeyboardMap"));
  // On the application, so that the window sees a release before the
  // focused control does.
  qApp->installEventFilter(this);
  RequestDetectableAutoRepeat();
}

KeyboardMap::~KeyboardMap() { qApp->removeEventFilter(this); }

void KeyboardMap::KeepKeysOutOf(QWidget* line) { keyFreeLines_.insert(line); }

uint16_t KeyboardMap::VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return kVkEnter;
  // Without Num Lock the keypad's 4 and point are Left and Delete, with the
  // same codes as the keys of the arrow block.
  if (key == Qt::Key_Left) return kVkLeft;
  if (key == Qt::Key_Delete) return kVkDelete;

  const quint32 scan = event.nativeScanCode();
  if (scan != 0) {
    if (scan >= kScanCodeMainRow1 && scan <= kScanCodeMainRow0)
      return static_cast<uint16_t>(scan == kScanCodeMainRow0 ? '0' : '1' + (scan - kScanCodeMainRow1));
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9 && !keypad) {
    // No scan code (input made by the program itself): the key's own digit.
    return static_cast<uint16_t>('0' + (key - Qt::Key_0));
  }
  // Qt names a letter key by its upper case, with Shift, Ctrl or Caps Lock alike.
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !keypad) return static_cast<uint16_t>('A' + (key - Qt::Key_A));
  return 0;
}

void KeyboardMap::FormKeyUp(uint16_t key) {
  if (key == kVkEnter) {
    enterClick_();
    return;
  }
  Key onScreen;
  if (KeyOfCode(key, onScreen)) PointAtKey(keyWidget_(onScreen), 4, 0);
}

void KeyboardMap::PointAtKey(QWidget* control, int dx, int dy) {
  if (!control || !form_->isVisible() || form_->isMinimized() || !control->isVisibleTo(form_)) return;
  const QPoint local(control->width() / 2 + dx, control->height() / 2 + dy);
  const QPoint global = control->mapToGlobal(local);
  const QPointF scene = control->mapTo(control->window(), local);
  if (CanMovePointer()) QCursor::setPos(global);

  // A disabled digit key takes no pointer input at all: the press would
  // otherwise fall through to the window behind it.
  if (qobject_cast<PushKey*>(control) && !control->isEnabled()) return;
  // Where the pointer really moved, the window system tells the last key
  // that the pointer left; where it cannot move, the map says so itself.
  if (pointed_ && pointed_ != control && !CanMovePointer()) Post(pointed_, new QEvent(QEvent::Leave));
  pointed_ = control;
  Post(control, new QEnterEvent(local, scene, global));
  Post(control,
       new QMouseEvent(QEvent::MouseButtonPress, local, scene, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  Post(control,
       new QMouseEvent(QEvent::MouseButtonRelease, local, scene, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void KeyboardMap::Post(QWidget* control, QEvent* event) {
  queued_.insert(event);
  QCoreApplication::postEvent(control, event);
}

QWidget* KeyboardMap::FirstReceiver() const {
  QWidget* focus = QApplication::focusWidget();
  return focus && focus->window() == form_ ? focus : form_;
}

bool KeyboardMap::IsFirstReceiver(QObject* watched) const {
  // A key event goes first to the focused control and then up through its
  // parents while none takes it; the map acts on the first delivery only.
  return watched == FirstReceiver();
}

void KeyboardMap::Defer(const QKeyEvent& event) {
  backlog_.emplace_back(static_cast<QKeyEvent*>(event.clone()));
  if (queued_.isEmpty()) ScheduleDrain();
}

void KeyboardMap::ScheduleDrain() {
  if (drainScheduled_) return;
  drainScheduled_ = true;
  QCoreApplication::postEvent(this, new QEvent(kDrainBacklog));
}

void KeyboardMap::DrainBacklog() {
  // A box opened by a key's handler takes the keyboard until it closes;
  // the keys typed before it wait for that.
  if (QApplication::activeModalWidget()) {
    drainScheduled_ = true;
    QTimer::singleShot(kModalWaitMs, this, [this] {
      drainScheduled_ = false;
      DrainBacklog();
    });
    return;
  }
  while (!backlog_.empty() && queued_.isEmpty()) {
    const std::unique_ptr<QKeyEvent> next = std::move(backlog_.front());
    backlog_.pop_front();
    replaying_ = true;
    QCoreApplication::sendEvent(FirstReceiver(), next.get());
    replaying_ = false;
  }
}

bool KeyboardMap::event(QEvent* event) {
  if (event->type() == kDrainBacklog) {
    drainScheduled_ = false;
    DrainBacklog();
    return true;
  }
  return QObject::event(event);
}

bool KeyboardMap::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    if (!IsFirstReceiver(watched)) return false;
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    // Behind a press still on its way, a key waits its turn.
    if (!replaying_ && (!queued_.isEmpty() || !backlog_.empty())) {
      Defer(*keyEvent);
      return true;
    }
    const uint16_t code = VirtualKeyOf(*keyEvent);
    // Auto-repeat sends release and press pairs while a key is held;
    // only the real release counts.
    if (type == QEvent::KeyRelease && !keyEvent->isAutoRepeat()) {
      if (code != 0) FormKeyUp(code);
      return false;
    }
    // Its character would leave the line unreadable for the key's own click.
    Key onScreen;
    const bool mapped = code == kVkEnter || KeyOfCode(code, onScreen);
    return type == QEvent::KeyPress && mapped && keyFreeLines_.contains(watched);
  }
  if (!queued_.isEmpty() && (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::MouseButtonPress ||
                             type == QEvent::MouseButtonRelease)) {
    if (queued_.remove(event)) {
      // The last queued press is through: the held keys may follow
      // (posted, so they come after this release's click).
      if (queued_.isEmpty() && !backlog_.empty()) ScheduleDrain();
      // The key may have been disabled or hidden since the press was queued.
      auto* control = static_cast<QWidget*>(watched);
      if (type != QEvent::Leave && !control->isVisible()) return true;
      if (qobject_cast<PushKey*>(control) && !control->isEnabled()) return true;
    }
  }
  return false;
}
