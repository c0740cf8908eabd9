// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ta_form1.h"

#include <QGuiApplication>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QWindow>

#include "ui/controls/aligned_edit.h"
#include "ui/controls/register_list.h"
#include "ui/controls/tape_view.h"
#include "ui/platform/window_system.h"
#include "ui/platform/x11_window_move.h"

// Any button pressed on the background or the skin (which lets presses
// through) and dragged moves the window, as a title bar would. The move is
// asked of the window system only once the pointer has moved past the drag
// distance with the button still held: asked at the press, it would start
// with the button perhaps already up, and the window manager would then
// carry the window along until the next click.
void TAForm1::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (TakesItsOwnPresses(childAt(event->position().toPoint()))) return;
  drag_ = WindowDrag{event->globalPosition().toPoint(), pos(), false};
}

void TAForm1::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!drag_ || event->buttons() == Qt::NoButton) return;
  const QPoint travelled = event->globalPosition().toPoint() - drag_->pointerStart;
  if (drag_->followsPointer) {
    move(drag_->windowStart + travelled);
    return;
  }
  if (travelled.manhattanLength() < QApplication::startDragDistance()) return;
  if (FormMouseDown(travelled)) {
    drag_.reset();
    return;
  }
  // No window manager to move it: the window follows the pointer itself.
  drag_->followsPointer = true;
  move(drag_->windowStart + travelled);
}

void TAForm1::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  drag_.reset();
}

bool TAForm1::FormMouseDown(QPoint travelled) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QWindow* window = windowHandle();
  if (!window) return false;
  // Under X the move starts at the press, so the window keeps up with the
  // whole drag; elsewhere the window system starts it where the pointer is.
  return StartX11WindowMove(window, travelled) || window->startSystemMove();
}

bool TAForm1::TakesItsOwnPresses(const QWidget* control) const {
  if (!control) return false;
  const std::initializer_list<const QWidget*> own = {displays_.Memo1,   displays_.MRegs,     displays_.EditX,
                                                     displays_.umEdit1, radixRow_.CheckBox1, radixRow_.RxSpinEdit1};
  for (const QWidget* taker : own) {
    if (taker && (taker == control || taker->isAncestorOf(control))) return true;
  }
  for (const QWidget* radio : radixRow_.radioButtons) {
    if (radio == control) return true;
  }
  return false;
}

void TAForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  keeper_->Moved();
}

void TAForm1::ButtonTrayClick() {
  // Without a notification area a hidden window could never come back:
  // minimise it where the window manager can restore it, otherwise leave
  // it shown.
  if (QSystemTrayIcon::isSystemTrayAvailable() && RxTrayIcon1) {
    RxTrayIcon1->show();
    hide();
  } else if (MinimisedWindowComesBack()) {
    showMinimized();
  }
}

void TAForm1::RxTrayIcon1Click() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  // A place the program asks for is kept: a window manager would otherwise
  // place the window anew when it is mapped again.
  if (QWindow* window = windowHandle(); window && !isVisible()) window->setPosition(window->position());
  show();
  raise();
  activateWindow();
}

void TAForm1::BringForward(const QByteArray& token) {
  // On Wayland a window may take the focus only with the token the desktop
  // gave the start that asks for it; the toolkit's activation uses it.
  if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    qputenv("XDG_ACTIVATION_TOKEN", token);
  BuildLateParts();
  RxTrayIcon1Click();
}

void TAForm1::ButtonOnTopClick() {
  Dispatch([this] { calc_.ButtonOnTopClick(); });
}

// Changed on the existing native window: QWidget::setWindowFlag would create
// a new one, which hides the window and, on Wayland, loses its place. Where
// the window system cannot keep a window above, the window is left alone;
// the stay-on-top key still shows the choice.
void TAForm1::ApplyStayOnTop(bool onTop) {
  if (!CanKeepWindowAbove()) return;
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  overrideWindowFlags(flags);
  if (QWindow* window = windowHandle()) window->setFlags(flags);
}

// Where a minimised window may not come back (a Wayland compositor without a
// task bar), the key leaves the window as it is, as the tray key does there.
void TAForm1::ButtonMinClick() {
  if (MinimisedWindowComesBack()) showMinimized();
}

void TAForm1::ButtonXClick() { close(); }

void TAForm1::CheckBox1Click(bool checked) {
  Dispatch([this, checked] { calc_.SetCheckBox1(checked); });
}
