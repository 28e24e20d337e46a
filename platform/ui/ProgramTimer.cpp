/*
 * Puts a QTimer behind a timer interface that can also run on a test clock. On the real clock,
 * start() runs the QTimer with the interval as Scaled() returns it. While TestClockActive() holds,
 * start() instead sets a deadline and registers a clock listener. ClockMoved checks the deadline
 * from any thread and queues Fire on the object's thread. A generation counter, bumped by every
 * start and stop, makes any Fire queued before then do nothing; mutex_ guards this state, as the
 * listener may run on any thread.
 */
#include "platform/ui/ProgramTimer.h"

#include <algorithm>

#include <QMetaObject>
#include <QTimer>

#include "platform/Time.h"

namespace platform::ui {

ProgramTimer::ProgramTimer(QObject* parent) : QObject(parent), real_(new QTimer(this))
{
    connect(real_, &QTimer::timeout, this, [this] {
        // Stopped before the signal, so a slot that calls start() again is not undone.
        if (singleShot_)
            real_->stop();
        emit timeout();
    });
}

ProgramTimer::~ProgramTimer() { StopOnTestClock(); }

void ProgramTimer::setInterval(int milliseconds)
{
    interval_ = std::max(0, milliseconds);
    // Restarts an active timer, so the new interval counts from now.
    if (isActive())
        start();
}

bool ProgramTimer::isActive() const
{
    std::lock_guard lock(mutex_);
    return testActive_ || real_->isActive();
}

void ProgramTimer::start(int milliseconds)
{
    interval_ = std::max(0, milliseconds);
    start();
}

void ProgramTimer::start()
{
    StopOnTestClock();
    real_->stop();
    if (TestClockActive()) {
        StartOnTestClock();
        return;
    }
    const auto scaled = std::chrono::duration_cast<std::chrono::milliseconds>(Scaled(std::chrono::milliseconds(interval_)));
    // Interval 0 stays 0. A positive interval that scaling truncates to 0 ms is raised to 1, so it
    // never becomes a zero timer.
    real_->start(interval_ > 0 ? std::max<int>(1, static_cast<int>(scaled.count())) : 0);
}

void ProgramTimer::stop()
{
    StopOnTestClock();
    real_->stop();
}

void ProgramTimer::StartOnTestClock()
{
    {
        std::lock_guard lock(mutex_);
        testActive_ = true;
        firePosted_ = false;
        // A new generation: a Fire queued for an earlier run finds a mismatch and returns.
        ++generation_;
        deadline_ = Now() + std::chrono::milliseconds(interval_);
    }
    listener_ = AddClockListener([this] { ClockMoved(); });
    ClockMoved();  // a zero interval is due at once
}

void ProgramTimer::StopOnTestClock()
{
    int listener = 0;
    {
        std::lock_guard lock(mutex_);
        testActive_ = false;
        ++generation_;
        listener = listener_;
        listener_ = 0;
    }
    // Removed after the lock is released; the listener's callback, ClockMoved, locks mutex_.
    if (listener != 0)
        RemoveClockListener(listener);
}

// Any thread: the test clock moved. A due timer fires once on its own thread.
void ProgramTimer::ClockMoved()
{
    std::lock_guard lock(mutex_);
    // firePosted_ keeps at most one Fire queued per deadline, however often the clock moves.
    if (!testActive_ || firePosted_ || Now() < deadline_)
        return;
    firePosted_ = true;
    const uint64_t generation = generation_;
    QMetaObject::invokeMethod(this, [this, generation] { Fire(generation); }, Qt::QueuedConnection);
}

void ProgramTimer::Fire(uint64_t generation)
{
    bool last = false;
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_ || !testActive_)
            return;
        firePosted_ = false;
        last = singleShot_;
        // Counted from the clock's present time: with interval 100, a clock moved from 0 to 250
        // fires once and next at 350.
        if (!last)
            deadline_ = Now() + std::chrono::milliseconds(interval_);
    }
    // The test run ends before the signal, so a slot's start() begins a fresh run.
    if (last)
        StopOnTestClock();
    emit timeout();
    // A repeating timer whose next deadline the clock has passed already (interval 0) fires again.
    if (!last)
        ClockMoved();
}

}  // namespace platform::ui
