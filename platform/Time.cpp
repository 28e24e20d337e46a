#include "platform/Time.h"

#include <atomic>
#include <thread>

namespace platform {

namespace {
std::atomic<double> timeScale{1.0};
std::atomic<ClockSource> clockSource{nullptr};
}  // namespace

void SetTimeScale(double scale) { timeScale.store(scale > 0 ? scale : 1.0); }

double TimeScale() { return timeScale.load(); }

std::chrono::microseconds Scaled(std::chrono::milliseconds programTime)
{
    const double us = static_cast<double>(programTime.count()) * 1000.0 * timeScale.load();
    return std::chrono::microseconds(static_cast<long long>(us));
}

std::chrono::steady_clock::time_point Now()
{
    const ClockSource source = clockSource.load();
    return source != nullptr ? source() : std::chrono::steady_clock::now();
}

void SetClockSource(ClockSource source) { clockSource.store(source); }

void Sleep(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(Scaled(std::chrono::milliseconds(milliseconds)));
}

}  // namespace platform
