#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <cstdint>
#include <functional>

#include "core/keys.h"

class QEvent;
class QKeyEvent;
class QWidget;

// The keyboard map of the main window: it watches every key release in the
// window, ahead of the focused control, and turns the keys of its table into
// presses of the on-screen keys. Enter runs ENTER directly; every other key
// of the table moves the pointer onto its on-screen key and presses it there
// through the application's own event queue, so the key shows its hover and
// pressed looks and ignores the press while disabled, exactly as under a
// click. Nothing ever goes into the system-wide input stream, so the press
// cannot reach another window.
class KeyboardMap : public QObject
{
    Q_OBJECT

public:
    // form: the main window; keyWidget: the on-screen key's widget;
    // enterClick: runs ENTER's click handler inside the window's dispatch.
    KeyboardMap(QWidget* form, std::function<QWidget*(ovalith::Key)> keyWidget,
                std::function<void()> enterClick);
    ~KeyboardMap() override;

    // The window's key-release handler for a Windows virtual-key code. The
    // code is left unchanged, so the focused control still gets the key.
    void FormKeyUp(uint16_t& key);

    // The virtual-key code of a released key: digits by their place on the
    // main row, letters whatever the case; 0 for keys the map has no use for.
    static uint16_t VirtualKeyOf(const QKeyEvent& event);

    // The keyboard key that presses an on-screen key, as a user reads it on
    // the keyboard ("Enter", "Left arrow", "Delete", "7", "P"); empty when
    // no keyboard key presses it.
    static QString KeyboardKeyFor(ovalith::Key key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the pointer to the control's centre plus the offsets and queues a
    // left click there for the control.
    void PointAtKey(QWidget* control, int dx, int dy);
    bool IsFirstReceiver(QObject* watched) const;
    void Post(QWidget* control, QEvent* event);

    QWidget* form_;
    std::function<QWidget*(ovalith::Key)> keyWidget_;
    std::function<void()> enterClick_;
    // The queued pointer events not yet delivered.
    QSet<const QEvent*> queued_;
    // The key that last got a queued pointer entry.
    QPointer<QWidget> pointed_;
};
