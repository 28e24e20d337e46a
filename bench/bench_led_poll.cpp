// One LED poll pass over a 48-port device against the simulated device (two uplinks, then
// twelve GETs of four ports each): requests per pass and time per request, against a raw UDP
// round trip on loopback measured in the same run.
//
// Reference: a datagram of the size of a four-port GET sent to an echo thread and received
// back on a socket that stays open. Ours: the pass as the poller makes it, on a thread of its
// own, with its paints handed to this (the UI) thread and waited for.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "mainwindow/PollingLedThreadUnit.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/DeviceSim.h"

namespace {

using Clock = std::chrono::steady_clock;

// UDP echo on loopback, served by one thread as the simulated device serves its requests.
class EchoServer {
public:
    EchoServer()
    {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("echo server: cannot bind");
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~EchoServer()
    {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    EchoServer(const EchoServer&) = delete;
    EchoServer& operator=(const EchoServer&) = delete;
    uint16_t Port() const { return port_; }

private:
    void Serve()
    {
        char buffer[2048];
        pollfd p{fd_, POLLIN, 0};
        while (!stop_) {
            if (poll(&p, 1, 50) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n > 0)
                sendto(fd_, buffer, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Median time of one raw round trip, in nanoseconds.
double MeasureRawRoundTrip()
{
    EchoServer echo;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(echo.Port());
    const std::string datagram(150, 'x');  // a GET of eight ifAdminStatus/ifOperStatus objects
    char buffer[2048];
    std::vector<double> samples;
    for (int round = 0; round < 21; ++round) {
        const int count = 2000;
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 1000);
            recv(fd, buffer, sizeof buffer, 0);
        }
        samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count);
    }
    close(fd);
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double rawRoundTripNs = 0;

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
    const double perRequest = elapsed / requests;
    state.counters["requests_per_pass"] = requests / static_cast<double>(state.iterations());
    state.counters["ns_per_request"] = perRequest;
    state.counters["raw_round_trip_ns"] = rawRoundTripNs;
    state.counters["ratio_to_raw"] = perRequest / rawRoundTripNs;
}
BENCHMARK(BM_LedPollPass48Ports)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    rawRoundTripNs = MeasureRawRoundTrip();
    std::printf("raw UDP round trip on loopback (median): %.0f ns\n", rawRoundTripNs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
