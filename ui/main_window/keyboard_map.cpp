// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/keyboard_map.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/controls/push_key.h"
#include "ui/keyboard_keys.h"
#include "ui/main_window/dispatcher.h"
#include "ui/platform/window_system.h"
#include "ui/platform/x11_auto_repeat.h"

namespace ovalith {

namespace {

// Posted to the map when held key events may be delivered again.
const QEvent::Type kDrainBacklog = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

KeyboardMap::KeyboardMap(QWidget* form, std::function<QWidget*(Key)> keyWidget, std::function<void()> enterClick,
                         Dispatcher& dispatcher)
    : QObject(form),
      window_(form),
      keyWidget_(std::move(keyWidget)),
      enterClick_(std::move(enterClick)),
      dispatcher_(dispatcher) {
  setObjectName(QStringLiteral("KeyboardMap"));
  // On the application, so that the window sees a release before the
  // focused control does.
  qApp->installEventFilter(this);
  RequestDetectableAutoRepeat();
}

KeyboardMap::~KeyboardMap() { qApp->removeEventFilter(this); }

void KeyboardMap::KeepKeysOutOf(QWidget* line) { keyFreeLines_.insert(line); }

void KeyboardMap::WindowKeyUp(Key key) {
  if (key == Key::Enter) {
    enterClick_();
    return;
  }
  PointAtKey(keyWidget_(key), 4, 0);
}

void KeyboardMap::PointAtKey(QWidget* control, int dx, int dy) {
  if (!control || !window_->isVisible() || window_->isMinimized() || !control->isVisibleTo(window_)) return;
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
  return focus && focus->window() == window_ ? focus : window_;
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
  // the keys typed before it wait for that handler to finish, and then
  // come through the event queue as before.
  if (dispatcher_.busy()) {
    drainScheduled_ = true;
    dispatcher_.Defer("held keys", [this] {
      drainScheduled_ = false;
      ScheduleDrain();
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
    const std::optional<Key> key =
        KeyOfKeyboard(keyEvent->key(), keyEvent->modifiers().testFlag(Qt::KeypadModifier), keyEvent->nativeScanCode());
    // Auto-repeat sends release and press pairs while a key is held;
    // only the real release counts.
    if (type == QEvent::KeyRelease && !keyEvent->isAutoRepeat()) {
      if (key) WindowKeyUp(*key);
      return false;
    }
    // Its character would leave the line unreadable for the key's own click.
    return type == QEvent::KeyPress && key && keyFreeLines_.contains(watched);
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

}  // namespace ovalith
