// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <deque>
#include <functional>
#include <memory>

#include "core/keys.h"

class QEvent;
class QKeyEvent;
class QWidget;

namespace ovalith {

class Dispatcher;

// The keyboard map of the main window: it watches every key release in the
// window, ahead of the focused control, and turns the keys of its table into
// presses of the on-screen keys. Enter runs ENTER directly; every other key
// of the table moves the pointer onto its on-screen key and presses it there
// through the application's own event queue, so the key shows its hover and
// pressed looks and ignores the press while disabled, exactly as under a
// click. Nothing ever goes into the system-wide input stream, so the press
// cannot reach another window.
//
// In the entry line and the companion line a key of the table is only its
// on-screen key: its press types nothing there, so the click it makes reads
// the line as the calculator left it.
//
// Keys act in the order typed, however many arrive at once: while a posted
// press has not yet reached its key, every later key event of the window
// (press or release) waits in a backlog and is delivered again, in order,
// once that press is through.
class KeyboardMap : public QObject {
  Q_OBJECT

 public:
  // form: the main window; keyWidget: the on-screen key's widget;
  // enterClick: runs ENTER's click handler inside the window's dispatch;
  // dispatcher: the window's, whose running command (a modal box) held
  // keys wait for.
  KeyboardMap(QWidget* form, std::function<QWidget*(Key)> keyWidget, std::function<void()> enterClick,
              Dispatcher& dispatcher);
  ~KeyboardMap() override;

  // A line edit of the window in which the keys of the table type nothing
  // of their own.
  void KeepKeysOutOf(QWidget* line);

  // The window's key-release handler for the on-screen key a released key
  // presses (ui/keyboard_keys.h). The focused control still gets the key.
  void WindowKeyUp(Key key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Moves the pointer to the control's centre plus the offsets and queues a
  // left click there for the control.
  void PointAtKey(QWidget* control, int dx, int dy);
  bool IsFirstReceiver(QObject* watched) const;
  void Post(QWidget* control, QEvent* event);
  // The first receiver of a key event in the window: the focused control,
  // or the window itself while none has the focus.
  QWidget* FirstReceiver() const;
  // Holds a key event back behind the posted presses.
  void Defer(const QKeyEvent& event);
  // Delivers the held key events in order until one of them posts a press.
  void DrainBacklog();
  void ScheduleDrain();

  QWidget* window_;
  // Children of the window, so they live as long as the map.
  QSet<const QObject*> keyFreeLines_;
  std::function<QWidget*(Key)> keyWidget_;
  std::function<void()> enterClick_;
  Dispatcher& dispatcher_;
  // The queued pointer events not yet delivered.
  QSet<const QEvent*> queued_;
  // The key that last got a queued pointer entry.
  QPointer<QWidget> pointed_;
  // Key events that arrived while presses were still queued, oldest first.
  std::deque<std::unique_ptr<QKeyEvent>> backlog_;
  bool drainScheduled_ = false;
  // Set while a held key event is delivered again, so it is not held twice.
  bool replaying_ = false;
};

}  // namespace ovalith
