#pragma once
// The program's time on a test clock: from construction it stands still until the test moves it,
// and the program's timers fire when it reaches them, so that a test pins a timer's interval to
// the millisecond whatever the machine's load.

#include <chrono>

#include <QCoreApplication>

#include "platform/Time.h"

class ProgramClock {
public:
    // Moves the clock on by `by` and runs the timers it made due.
    void Advance(std::chrono::milliseconds by)
    {
        clock_.Advance(by);
        // A timer that came due has posted its tick by now: one round of events runs it.
        QCoreApplication::processEvents();
    }

private:
    platform::TestClock clock_;
};
