// One LED poll pass over a 48-port device against the simulated device (two uplinks, then
// twelve GETs of four ports each): requests per pass and time per request, against a raw UDP
// round trip on loopback measured in the same run.
//
// Reference: a datagram of the size of a four-port GET sent to an echo thread and received
// back on a socket that stays open. Ours: the pass as the poller makes it, on a thread of its
// own, with its paints handed to this (the UI) thread and waited for.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "mainwindow/PollingLedThreadUnit.h"
#include "bench/RawRoundTrip.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/DeviceSim.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_LedPollPass48Ports(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    snmp::SetAgentPort(agent.Port());
    SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
    SetCurrentDevice(model, 48);
    IfIndexBaseTable.Fill(model);

    QObject ui;
    int paints = 0;
    TPollingLedThread poller(&ui, {[] { return TPollingLedThread::AgentCheckResult::AgentOnline; },
                                   [&paints] { ++paints; }});
    // The poller's own thread runs the passes, as in the program: one thread for the whole run.
    std::mutex mutex;
    std::condition_variable wake;
    bool start = false, done = false, stop = false;
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return start || stop; });
            if (stop)
                return;
            start = false;
            lock.unlock();
            poller.PollLeds();
            lock.lock();
            done = true;
        }
    });
    double elapsed = 0;
    double requests = 0;
    for (auto _ : state) {
        agent.ClearLog();
        paints = 0;
        const auto begin = Clock::now();
        {
            std::lock_guard lock(mutex);
            start = true;
            done = false;
        }
        wake.notify_all();
        while (true) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            std::lock_guard lock(mutex);
            if (done)
                break;
        }
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
        requests += static_cast<double>(agent.Log().size());
        if (paints != 2 || poller.PortLedStates[47].load() != LedOn)
            state.SkipWithError("the pass did not read every port");
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
    worker.join();
    state.counters["requests_per_pass"] = requests / static_cast<double>(state.iterations());
    bench::ReportPerRequest(state, elapsed, requests);
}
BENCHMARK(BM_LedPollPass48Ports)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return bench::RunAgainstRawRoundTrip(argc, argv, 150);  // a GET of eight ifAdminStatus/ifOperStatus objects
}
