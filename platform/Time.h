#pragma once
// The platform's clock and sleep. Every wait of the program (one-second steps, poll timers, the
// time that passes between two readings) goes through here, so that a test can drive the time
// while the program keeps its real values.
//
// Two ways to shorten it in tests: a scale that shrinks every real sleep, or a test clock
// (TestClock) that stands still until the test advances it; under a test clock a sleep moves the
// clock forward by its duration at once, and the program's timers (platform/ui/ProgramTimer.h)
// fire when the clock reaches them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Factor applied to every real wait; 1.0 in the program. Tests set, for example, 0.01.
void SetTimeScale(double scale);
double TimeScale();

// A duration in the program's own milliseconds, scaled for the wait that really happens.
std::chrono::microseconds Scaled(std::chrono::milliseconds programTime);

// Sleeps for `milliseconds` of program time: the scaled duration on the real clock; under a test
// clock no real time, the clock moves on by `milliseconds`.
void Sleep(int milliseconds);

// The program's monotonic clock: the steady clock, the test clock while one is in place, or a
// clock of a test's own (nullptr puts the steady clock back).
using ClockSource = std::chrono::steady_clock::time_point (*)();
std::chrono::steady_clock::time_point Now();
void SetClockSource(ClockSource source);

// True while a TestClock is in place.
bool TestClockActive();

// Called, on the thread that moved the clock, each time a test clock moves. Returns an id for
// RemoveClockListener; removal waits for a call in progress to end.
int AddClockListener(std::function<void()> listener);
void RemoveClockListener(int id);

// A clock that a test drives: while an instance lives, Now() stands still until Advance (or a
// program sleep) moves it. One at a time; it starts at the steady clock's present reading, so that
// times taken before it took over stay in the past.
class TestClock {
public:
    TestClock();
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Moves the clock on and tells the listeners (the program's timers).
    void Advance(std::chrono::milliseconds by);
    // How far the clock has moved since this instance took over.
    std::chrono::milliseconds Elapsed() const;
    // The program's sleeps since this instance took over, in order.
    std::vector<int> Sleeps() const;
    void ClearSleeps();
};

}  // namespace platform
