#pragma once
// The reference of the SNMP benchmarks: a raw UDP round trip on loopback. A datagram of the size
// of the request being compared goes to an echo thread, served as the simulated device serves
// its requests, and comes back on a socket that stays open.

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

namespace bench {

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

// A client of an echo server: one round trip per call.
class EchoClient {
public:
    EchoClient(uint16_t port, size_t datagramSize) : datagram_(datagramSize, 'x')
    {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        to_.sin_family = AF_INET;
        to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to_.sin_port = htons(port);
    }
    ~EchoClient() { close(fd_); }
    EchoClient(const EchoClient&) = delete;
    EchoClient& operator=(const EchoClient&) = delete;

    void RoundTrip()
    {
        sendto(fd_, datagram_.data(), datagram_.size(), 0, reinterpret_cast<sockaddr*>(&to_), sizeof to_);
        pollfd p{fd_, POLLIN, 0};
        poll(&p, 1, 1000);
        recv(fd_, buffer_, sizeof buffer_, 0);
    }

private:
    int fd_ = -1;
    sockaddr_in to_{};
    std::string datagram_;
    char buffer_[2048];
};

// Median time of one raw round trip of a datagram of `datagramSize` bytes, in nanoseconds.
inline double MeasureRawRoundTrip(size_t datagramSize)
{
    using Clock = std::chrono::steady_clock;
    EchoServer echo;
    EchoClient client(echo.Port(), datagramSize);
    std::vector<double> samples;
    for (int round = 0; round < 21; ++round) {
        const int count = 2000;
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i)
            client.RoundTrip();
        samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The reference measured for this run, in nanoseconds.
inline double rawRoundTripNs = 0;

// Puts time per request and its ratio to the reference among the benchmark's counters.
inline void ReportPerRequest(benchmark::State& state, double elapsedNs, double requests)
{
    const double perRequest = elapsedNs / requests;
    state.counters["ns_per_request"] = perRequest;
    state.counters["raw_round_trip_ns"] = rawRoundTripNs;
    state.counters["ratio_to_raw"] = perRequest / rawRoundTripNs;
}

// Measures the reference with datagrams of `datagramSize` bytes, then runs the benchmarks.
inline int RunAgainstRawRoundTrip(int argc, char** argv, size_t datagramSize)
{
    rawRoundTripNs = MeasureRawRoundTrip(datagramSize);
    std::printf("raw UDP round trip on loopback (median): %.0f ns\n", rawRoundTripNs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
