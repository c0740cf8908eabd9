// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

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

namespace ovalith {

// Any button pressed on the background or the skin (which lets presses
// through) and dragged moves the window, as a title bar would. The move is
// asked of the window system only once the pointer has moved past the drag
// distance with the button still held: asked at the press, it would start
// with the button perhaps already up, and the window manager would then
// carry the window along until the next click.
void MainWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (TakesItsOwnPresses(childAt(event->position().toPoint()))) return;
  drag_ = WindowDrag{event->globalPosition().toPoint(), pos(), false};
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!drag_ || event->buttons() == Qt::NoButton) return;
  const QPoint travelled = event->globalPosition().toPoint() - drag_->pointerStart;
  if (drag_->followsPointer) {
    move(drag_->windowStart + travelled);
    return;
  }
  if (travelled.manhattanLength() < QApplication::startDragDistance()) return;
  if (WindowMouseDown(travelled)) {
    drag_.reset();
    return;
  }
  // No window manager to move it: the window follows the pointer itself.
  drag_->followsPointer = true;
  move(drag_->windowStart + travelled);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  drag_.reset();
}

bool MainWindow::WindowMouseDown(QPoint travelled) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QWindow* window = windowHandle();
  if (!window) return false;
  // Under X the move starts at the press, so the window keeps up with the
  // whole drag; elsewhere the window system starts it where the pointer is.
  return StartX11WindowMove(window, travelled) || window->startSystemMove();
}

bool MainWindow::TakesItsOwnPresses(const QWidget* control) const {
  if (!control) return false;
  const std::initializer_list<const QWidget*> own = {displays_.tape,         displays_.registerList,
                                                     displays_.entryLine,    displays_.companionLine,
                                                     radixRow_.extendedView, radixRow_.decimalPlaces};
  for (const QWidget* taker : own) {
    if (taker && (taker == control || taker->isAncestorOf(control))) return true;
  }
  for (const QWidget* radio : radixRow_.radioButtons) {
    if (radio == control) return true;
  }
  return false;
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  keeper_->Moved();
}

void MainWindow::HideToTrayClick() {
  // Without a notification area a hidden window could never come back:
  // minimise it where the window manager can restore it, otherwise leave
  // it shown.
  if (QSystemTrayIcon::isSystemTrayAvailable() && trayIcon) {
    trayIcon->show();
    hide();
  } else if (MinimisedWindowComesBack()) {
    showMinimized();
  }
}

void MainWindow::TrayIconClick() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  // A place the program asks for is kept: a window manager would otherwise
  // place the window anew when it is mapped again.
  if (QWindow* window = windowHandle(); window && !isVisible()) window->setPosition(window->position());
  show();
  raise();
  activateWindow();
}

void MainWindow::BringForward(const QByteArray& token) {
  // On Wayland a window may take the focus only with the token the desktop
  // gave the start that asks for it; the toolkit's activation uses it.
  if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    qputenv("XDG_ACTIVATION_TOKEN", token);
  BuildLateParts();
  TrayIconClick();
}

void MainWindow::StayOnTopClick() {
  Dispatch([this] { calc_.StayOnTopClick(); });
}

// Changed on the existing native window: QWidget::setWindowFlag would create
// a new one, which hides the window and, on Wayland, loses its place. Where
// the window system cannot keep a window above, the window is left alone;
// the stay-on-top key still shows the choice.
void MainWindow::ApplyStayOnTop(bool onTop) {
  if (!CanKeepWindowAbove()) return;
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  overrideWindowFlags(flags);
  if (QWindow* window = windowHandle()) window->setFlags(flags);
}

// Where a minimised window may not come back (a Wayland compositor without a
// task bar), the key leaves the window as it is, as the tray key does there.
void MainWindow::MinimiseClick() {
  if (MinimisedWindowComesBack()) showMinimized();
}

void MainWindow::CloseClick() { close(); }

void MainWindow::ExtendedViewClick(bool checked) {
  Dispatch([this, checked] { calc_.SetExtendedView(checked); });
}

}  // namespace ovalith
