#pragma once
// The platform's clock and sleep. Every wait of the program (one-second steps, the SNMP
// time-out, poll timers) goes through here, so that a test can shrink all of them at once
// while the program keeps its real values.

#include <chrono>

namespace platform {

// Factor applied to every wait; 1.0 in the program. Tests set, for example, 0.01.
void SetTimeScale(double scale);
double TimeScale();

// A duration in the program's own milliseconds, scaled for the wait that really happens.
std::chrono::microseconds Scaled(std::chrono::milliseconds programTime);

// Sleeps for the scaled duration of `milliseconds`.
void Sleep(int milliseconds);

// The program's monotonic clock: the steady clock, unless a test has put a clock of its own
// in its place (nullptr puts the steady clock back).
using ClockSource = std::chrono::steady_clock::time_point (*)();
std::chrono::steady_clock::time_point Now();
void SetClockSource(ClockSource source);

}  // namespace platform
