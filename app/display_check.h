#pragma once

// Guards the application object's connection to the window system. Without
// a usable display the toolkit aborts with several lines about platform
// plugins; while a DisplayCheck lives, that abort becomes one plain line on
// stderr and exit status 1. The toolkit's other messages of that moment are
// held back and passed on once the connection stands (passed()).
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
