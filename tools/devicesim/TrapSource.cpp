/*
 * Runs a background thread that sends the sample traps in turn until the object is destroyed. The
 * constructor stores the settings in Impl, fills its list with four rounds of SampleTraps and
 * starts the thread. Run sends one trap and then waits one interval. The destructor sets stop
 * under the mutex and wakes the condition variable, so the wait ends at once and join returns.
 */
#include "tools/devicesim/TrapSource.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/devicesim/TrapSender.h"

namespace devicesim {

struct TrapSource::Impl {
    std::string deviceAddress;
    std::string host;
    uint16_t port = 0;
    std::chrono::milliseconds interval{0};
    std::vector<snmp::TrapPdu> traps;
    // Atomic, so Sent can read it without taking the mutex.
    std::atomic<uint64_t> sent{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    void Run()
    {
        // The port a trap concerns moves on with each round, so that the alarm list shows
        // different ports.
        for (size_t next = 0;; ++next) {
            // The list holds 60 traps: four rounds of 15, for ports 0, 5, 10 and 15. Send 16
            // therefore uses the first trap for port 5, and send 61 starts over.
            snmp::TrapPdu trap = traps[next % traps.size()];
            if (SendTrap(trap, "public", deviceAddress, host, port))
                ++sent;
            std::unique_lock lock(mutex);
            // The predicate makes wait_for return true as soon as stop is set, even in the middle
            // of an interval. A spurious wakeup just checks stop again.
            if (wake.wait_for(lock, interval, [this] { return stop; }))
                return;
        }
    }
};

TrapSource::TrapSource(std::string deviceAddress, std::string host, uint16_t port, std::chrono::milliseconds interval,
                       uint32_t lineIfIndexBase)
    : impl_(std::make_unique<Impl>())
{
    impl_->deviceAddress = std::move(deviceAddress);
    impl_->host = std::move(host);
    impl_->port = port;
    impl_->interval = interval;
    for (uint32_t round = 0; round < 4; ++round)
        for (snmp::TrapPdu& trap : SampleTraps(lineIfIndexBase, round * 5))
            impl_->traps.push_back(std::move(trap));
    // The thread holds a raw Impl pointer. This stays valid because the destructor joins the
    // thread while impl_ still exists.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

TrapSource::~TrapSource()
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->wake.notify_all();
    impl_->thread.join();
}

uint64_t TrapSource::Sent() const { return impl_->sent; }

}  // namespace devicesim
