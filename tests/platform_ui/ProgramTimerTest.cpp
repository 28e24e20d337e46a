// The program's clock under a test: sleeps move it on at once, and the program's timers fire
// when it reaches them, on their own thread, never earlier and never after a stop.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include "platform/Time.h"
#include "platform/ui/ProgramTimer.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

using namespace std::chrono_literals;
using platform::ui::ProgramTimer;

class ProgramTimerTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        clock.emplace();
    }
    void TearDown() override
    {
        clock.reset();
        DialogTest::TearDown();
    }
    void Advance(std::chrono::milliseconds by)
    {
        clock->Advance(by);
        QCoreApplication::processEvents();
    }

    std::optional<platform::TestClock> clock;
};

TEST_F(ProgramTimerTest, ASleepMovesTheClockOnByItsLength)
{
    const auto before = platform::Now();
    platform::Sleep(1000);
    platform::Sleep(0);
    platform::Sleep(500);
    EXPECT_EQ(platform::Now() - before, 1500ms);
    EXPECT_EQ(clock->Elapsed(), 1500ms);
    EXPECT_EQ(clock->Sleeps(), (std::vector<int>{1000, 500}));
}

TEST_F(ProgramTimerTest, ARepeatingTimerFiresAtEachIntervalFromItsLastFiring)
{
    ProgramTimer timer;
    int fired = 0;
    QObject::connect(&timer, &ProgramTimer::timeout, [&] { ++fired; });
    timer.start(3000);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 3000);
    Advance(2999ms);
    EXPECT_EQ(fired, 0);
    Advance(1ms);
    EXPECT_EQ(fired, 1);
    Advance(2999ms);
    EXPECT_EQ(fired, 1);
    Advance(1ms);
    EXPECT_EQ(fired, 2);
    // A clock that jumps over several intervals gives one firing, as a late timer does.
    Advance(10000ms);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(timer.isActive());
}

TEST_F(ProgramTimerTest, ASingleShotFiresOnceAndAStopCancelsAFiringAlreadyDue)
{
    ProgramTimer once;
    once.setSingleShot(true);
    int fired = 0;
    QObject::connect(&once, &ProgramTimer::timeout, [&] { ++fired; });
    once.start(2000);
    Advance(2000ms);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(once.isActive());
    Advance(5000ms);
    EXPECT_EQ(fired, 1);

    // Due, its firing queued, then stopped before the event loop ran it.
    ProgramTimer stopped;
    int stoppedFired = 0;
    QObject::connect(&stopped, &ProgramTimer::timeout, [&] { ++stoppedFired; });
    stopped.start(100);
    clock->Advance(100ms);
    stopped.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(stoppedFired, 0);

    // A restart counts its interval from the restart.
    stopped.start(100);
    Advance(50ms);
    stopped.start(100);
    Advance(99ms);
    EXPECT_EQ(stoppedFired, 0);
    Advance(1ms);
    EXPECT_EQ(stoppedFired, 1);
}

TEST_F(ProgramTimerTest, ASleepOnAnotherThreadMakesATimerDueOnItsOwnThread)
{
    ProgramTimer timer;
    timer.setSingleShot(true);
    std::atomic<bool> firedOnUiThread{false};
    int fired = 0;
    QObject::connect(&timer, &ProgramTimer::timeout, [&] {
        ++fired;
        firedOnUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    timer.start(500);
    std::thread worker([] { platform::Sleep(500); });
    worker.join();
    EXPECT_EQ(fired, 0);  // queued for the UI thread's event loop
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 60000));
    EXPECT_TRUE(firedOnUiThread);
}

// Without a test clock the timer is an ordinary timer on the real clock: its interval stays the
// program's own while the time scale shortens the real wait.
TEST(ProgramTimerOnTheRealClock, FiresAfterTheScaledInterval)
{
    TestApplication();
    platform::SetTimeScale(0.01);
    ProgramTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &ProgramTimer::timeout, [&] { ++fired; });
    timer.start(1000);
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 60000));
    EXPECT_FALSE(timer.isActive());
    platform::SetTimeScale(1.0);
}

}  // namespace
