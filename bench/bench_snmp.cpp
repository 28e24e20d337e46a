// The request core against a raw UDP round trip on loopback, measured in the same run.
//
// Reference: a datagram of the size of a small GET sent to an echo thread and received back
// on a socket that stays open. Ours: a whole request as the program makes it (session opened
// and closed per request, BER encoding and decoding, value texts) against the simulated device.
// Each benchmark reports its time per request and the ratio to the reference.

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
#include "snmp/Snmpunit.h"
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
    const std::string datagram(44, 'x');  // the size of a GET of sysDescr.0 with "public"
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

void ReportPerRequest(benchmark::State& state, double elapsedNs, double requests)
{
    const double perRequest = elapsedNs / requests;
    state.counters["ns_per_request"] = perRequest;
    state.counters["raw_round_trip_ns"] = rawRoundTripNs;
    state.counters["ratio_to_raw"] = perRequest / rawRoundTripNs;
}

void BM_RawUdpRoundTrip(benchmark::State& state)
{
    EchoServer echo;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(echo.Port());
    const std::string datagram(44, 'x');
    char buffer[2048];
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 1000);
        recv(fd, buffer, sizeof buffer, 0);
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    close(fd);
    ReportPerRequest(state, elapsed, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RawUdpRoundTrip)->UseRealTime();

void BM_SnmpGetValue(benchmark::State& state)
{
    devicesim::Agent agent("KWO_L_DC");
    snmp::SetAgentPort(agent.Port());
    SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
    std::string value;
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (SnmpGetValue(".1.3.6.1.2.1.1.5.0", value) != SnmpResultOk)
            state.SkipWithError("GET failed");
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        benchmark::DoNotOptimize(value);
    }
    ReportPerRequest(state, elapsed, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SnmpGetValue)->UseRealTime();

// A private table of 1,000 rows, walked over one column: 1,001 GET-NEXT requests.
void BM_SnmpTableWalk1000(benchmark::State& state)
{
    devicesim::Agent agent("KWO_L_DC");
    const std::string base = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.1.1.";
    for (int row = 1; row <= 1000; ++row)
        agent.Mib().Set(devicesim::ParseOid(base + "2." + std::to_string(row)),
                        snmp::AsnValue::MakeOctets("row" + std::to_string(row)));
    snmp::SetAgentPort(agent.Port());
    SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
    double elapsed = 0;
    double requests = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        SNMPTable table(base, {1, 2});
        int rows = 0;
        SnmpResult result;
        while ((result = table.Next()) == SnmpResultOk)
            ++rows;
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        requests += rows + 1;
        // Nothing follows the table in the device's view, so the walk ends with noSuchName.
        if (rows != 1000 || (result != SnmpResultEndOfTable && result != SnmpResultAgentError))
            state.SkipWithError("walk did not give 1000 rows");
    }
    ReportPerRequest(state, elapsed, requests);
}
BENCHMARK(BM_SnmpTableWalk1000)->UseRealTime()->Unit(benchmark::kMillisecond);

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
