#pragma once

// Guards the application object's connection to the window system. Without
// a usable display the toolkit aborts with several lines about platform
// plugins; while a DisplayCheck lives, that abort becomes one plain line on
// stderr, the toolkit's own reason under it (what the X libraries wrote to
// stderr, the messages the toolkit gave on the way and its fatal one), and
// exit status 1. Until then all of these are held back; once the connection
// stands they are passed on (passed()).
class DisplayCheck
{
public:
    DisplayCheck();
    ~DisplayCheck();

    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The application object exists: restores the usual message handling.
    void passed();

private:
    bool active_ = true;
};
