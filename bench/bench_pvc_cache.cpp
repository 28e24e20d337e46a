// The port/PVC cache refresh of a fully used 48-port device (2 PVCs on every port) against the
// simulated device: requests sent per refresh and time per request, against a raw UDP round
// trip on loopback measured in the same run (the goal: at most 1.5 times per request).
//
// Reference: a datagram of the size of a walk step's GET-NEXT sent to an echo thread and
// received back on a socket that stays open. Ours: every step as the program makes it (the
// current agent copied into the defaults, a session per request, BER, value texts, the row
// parsed into the cache).

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcRefresh.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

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
    const std::string datagram(56, 'x');  // a GET-NEXT of a private PVC row with "public"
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

void BM_RefreshPortPvcCache48Ports2Pvcs(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    std::vector<devicesim::SimulatedPvc> pvcs;
    for (int32_t port = 1; port <= 48; ++port) {
        pvcs.push_back({port, 0, 35, 7, 0x80});
        pvcs.push_back({port, 8, 35, 1, 0x40});
    }
    devicesim::SetPvcs(agent.Mib(), *devicesim::FindModel(model), pvcs);

    snmp::SetAgentPort(agent.Port());
    SetCurrentAgent({"127.0.0.1", "public", "private"});
    SetCurrentDevice(model, 48);
    IfIndexBaseTable.Fill(model);

    PortPvcRefreshView view;  // shows nothing
    TPortPvcCache cache;
    double elapsed = 0;
    double requests = 0;
    for (auto _ : state) {
        agent.ClearLog();
        const auto start = Clock::now();
        const SnmpResult result = RefreshPortPvcCache(cache, view);
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        requests += static_cast<double>(agent.Log().size());
        if (result != SnmpResultOk || FindPvcEntry(cache, 48, 8, 35) == nullptr ||
            FindPvcEntry(cache, 48, 8, 35)->BridgePort != 96)
            state.SkipWithError("refresh did not fill the cache");
    }
    const double perRequest = elapsed / requests;
    state.counters["requests_per_refresh"] = requests / static_cast<double>(state.iterations());
    state.counters["ns_per_request"] = perRequest;
    state.counters["raw_round_trip_ns"] = rawRoundTripNs;
    state.counters["ratio_to_raw"] = perRequest / rawRoundTripNs;
}
BENCHMARK(BM_RefreshPortPvcCache48Ports2Pvcs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    rawRoundTripNs = MeasureRawRoundTrip();
    std::printf("raw UDP round trip on loopback (median): %.0f ns\n", rawRoundTripNs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
