/*
 * Keeps program time. Now and Sleep follow the real steady clock, with Sleep stretched by the time
 * scale, unless a TestClock exists. While one does, they use a shared virtual clock that only
 * Advance and Sleep move. Each move records sleeps and then calls every registered listener. All
 * state is process-wide: the test clock's fields are guarded by testClockMutex and the listeners
 * by their own recursive mutex.
 */
#include "platform/Time.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

namespace {
std::atomic<double> timeScale{1.0};
std::atomic<ClockSource> clockSource{nullptr};

// The test clock's state.
std::atomic<bool> testClockActive{false};
std::mutex testClockMutex;
std::chrono::steady_clock::time_point testNow{};
std::chrono::steady_clock::time_point testStart{};
std::vector<int> testSleeps;

// Held while listeners run, so that a removed listener is never called afterwards.
std::recursive_mutex listenerMutex;
// Ids only increase, so the map calls listeners in the order they were added.
std::map<int, std::function<void()>> listeners;
int nextListenerId = 1;

void NotifyListeners()
{
    std::lock_guard lock(listenerMutex);
    for (auto& [id, listener] : listeners)
        listener();
}

void MoveTestClock(std::chrono::milliseconds by, bool bySleep)
{
    {
        std::lock_guard lock(testClockMutex);
        testNow += by;
        if (bySleep)
            testSleeps.push_back(static_cast<int>(by.count()));
    }
    // Called after testClockMutex is released, so a listener that calls Now, which takes that
    // mutex, does not deadlock.
    NotifyListeners();
}
}  // namespace

// Zero, negative and NaN scales all fall back to 1.0, since each fails `scale > 0`.
void SetTimeScale(double scale) { timeScale.store(scale > 0 ? scale : 1.0); }

double TimeScale() { return timeScale.load(); }

std::chrono::microseconds Scaled(std::chrono::milliseconds programTime)
{
    // At scale 0.1, 250 ms gives 25000 microseconds; fractions of a microsecond are dropped.
    const double us = static_cast<double>(programTime.count()) * 1000.0 * timeScale.load();
    return std::chrono::microseconds(static_cast<long long>(us));
}

std::chrono::steady_clock::time_point Now()
{
    // An active test clock takes precedence over any clock source.
    if (testClockActive.load()) {
        std::lock_guard lock(testClockMutex);
        return testNow;
    }
    const ClockSource source = clockSource.load();
    return source != nullptr ? source() : std::chrono::steady_clock::now();
}

void SetClockSource(ClockSource source) { clockSource.store(source); }

void Sleep(int milliseconds)
{
    // A non-positive sleep neither waits nor moves or records the test clock.
    if (milliseconds <= 0)
        return;
    if (testClockActive.load())
        MoveTestClock(std::chrono::milliseconds(milliseconds), true);
    else
        std::this_thread::sleep_for(Scaled(std::chrono::milliseconds(milliseconds)));
}

bool TestClockActive() { return testClockActive.load(); }

int AddClockListener(std::function<void()> listener)
{
    std::lock_guard lock(listenerMutex);
    const int id = nextListenerId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

void RemoveClockListener(int id)
{
    std::lock_guard lock(listenerMutex);
    listeners.erase(id);
}

TestClock::TestClock()
{
    {
        std::lock_guard lock(testClockMutex);
        // Starts at the real present, so test time points stay comparable with real ones; Elapsed
        // counts from here.
        testStart = std::chrono::steady_clock::now();
        testNow = testStart;
        testSleeps.clear();
    }
    // Set only after the state is reset, so Now never returns a previous test's time.
    testClockActive.store(true);
}

// Only deactivates; the recorded sleeps remain until the next TestClock clears them.
TestClock::~TestClock() { testClockActive.store(false); }

void TestClock::Advance(std::chrono::milliseconds by) { MoveTestClock(by, false); }

std::chrono::milliseconds TestClock::Elapsed() const
{
    std::lock_guard lock(testClockMutex);
    return std::chrono::duration_cast<std::chrono::milliseconds>(testNow - testStart);
}

std::vector<int> TestClock::Sleeps() const
{
    std::lock_guard lock(testClockMutex);
    return testSleeps;
}

void TestClock::ClearSleeps()
{
    std::lock_guard lock(testClockMutex);
    testSleeps.clear();
}

}  // namespace platform
