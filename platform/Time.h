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

}  // namespace platform
