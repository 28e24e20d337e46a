#pragma once
// A timer on the program's clock (platform/Time.h), for every timer whose interval measures a
// wait of the program (poll timers, the DELT and SELT polls, the OAM wait, the logout wait).
// On the real clock it is a QTimer whose interval the time scale shrinks; under a test clock it
// fires, on its own thread's event loop, once the test clock has reached it, so that a test
// drives it by advancing the clock. Its interval is always the program's own.

#include <chrono>
#include <cstdint>
#include <mutex>

#include <QObject>

class QTimer;

namespace platform::ui {

class ProgramTimer : public QObject {
    Q_OBJECT

public:
    explicit ProgramTimer(QObject* parent = nullptr);
    ~ProgramTimer() override;

    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
    bool isSingleShot() const { return singleShot_; }
    bool isActive() const;

    void start();
    void start(int milliseconds);
    void stop();

signals:
    void timeout();

private:
    void StartOnTestClock();
    void StopOnTestClock();
    void ClockMoved();
    void Fire(uint64_t generation);

    QTimer* real_;
    int interval_ = 0;
    bool singleShot_ = false;

    // Under a test clock.
    mutable std::mutex mutex_;
    bool testActive_ = false;
    bool firePosted_ = false;
    uint64_t generation_ = 0;
    std::chrono::steady_clock::time_point deadline_{};
    int listener_ = 0;
};

}  // namespace platform::ui
