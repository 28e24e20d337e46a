#pragma once
// What the tests of paints during long operations share: the program's clock held still by the
// test and moved by hand, and a count of the paints a widget receives.

#include <chrono>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/Time.h"

// The program's clock stands still from construction until `now` is moved; the real clock
// comes back at destruction.
class HeldClock {
public:
    HeldClock()
    {
        Now() = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        platform::SetClockSource(&Read);
    }
    ~HeldClock() { platform::SetClockSource(nullptr); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

    void Advance(std::chrono::milliseconds step) { Now() += step; }

private:
    static std::chrono::steady_clock::time_point& Now()
    {
        static std::chrono::steady_clock::time_point now{};
        return now;
    }
    static std::chrono::steady_clock::time_point Read() { return Now(); }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
