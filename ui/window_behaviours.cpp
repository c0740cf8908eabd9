#include "ui/ta_form1.h"

#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QWindow>

#include "ui/window_system.h"

// Any button pressed on the background or the skin (which lets presses
// through) moves the window, as a title bar would.
void TAForm1::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown();
    event->accept();
}

void TAForm1::FormMouseDown()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

void TAForm1::moveEvent(QMoveEvent* event)
{
    settingsSaved_ = false;
    QWidget::moveEvent(event);
}

void TAForm1::ButtonTrayClick()
{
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

void TAForm1::RxTrayIcon1Click()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TAForm1::ButtonOnTopClick()
{
    Dispatch([this] { calc_.ButtonOnTopClick(); });
}

// Changed on the existing native window: QWidget::setWindowFlag would create
// a new one, which hides the window and, on Wayland, loses its place. Where
// the window system cannot keep a window above, the window is left alone;
// the stay-on-top key still shows the choice.
void TAForm1::ApplyStayOnTop(bool onTop)
{
    if (!CanKeepWindowAbove())
        return;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

void TAForm1::ButtonMinClick()
{
    showMinimized();
}

void TAForm1::ButtonXClick()
{
    close();
}

void TAForm1::CheckBox1Click(bool checked)
{
    Dispatch([this, checked] { calc_.SetCheckBox1(checked); });
}
