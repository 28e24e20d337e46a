// Trap queue memory: a flood of 60 kB traps that no one takes fills the listener's queue up to
// its byte bound; we print what the process holds (its resident set, less what it held before
// the flood) against that bound and against what the queue counts. Each trap carries its
// 60 kB as OIDs of many sub-identifiers, the form that grows most when decoded (four bytes
// per sub-identifier where the datagram took one or two).
//
// Goal: the memory the queue adds stays near the bound it counts (64 MB), not a multiple of it.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpTrap.h"

namespace {

// The process's resident set in bytes, from the kernel's account.
uint64_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// A version 1 trap of about `size` bytes: bindings whose names are long OIDs of small
// sub-identifiers.
std::string LargeTrap(size_t size)
{
    snmp::Message message;
    message.community = "public";
    message.pduType = snmp::pdu::Trap;
    message.trap.enterprise = {1, 3, 6, 1, 4, 1, 5432};
    message.trap.agentAddress = std::string("\x7f\x00\x00\x01", 4);
    message.trap.genericTrap = 6;
    message.trap.specificTrap = 1;
    size_t encoded = 0;
    while (encoded < size) {
        snmp::VarBind binding;
        binding.name = {1, 3, 6, 1, 4, 1, 5432};
        binding.name.resize(120, 7);  // one byte per sub-identifier in the datagram
        binding.value = snmp::AsnValue::MakeInteger(1);
        message.trap.bindings.push_back(binding);
        encoded += 128;
    }
    return snmp::EncodeMessage(message);
}

void BM_TrapQueueMemory(benchmark::State& state)
{
    snmp::SetTrapPort(0);
    if (snmp::SnmpMgrTrapListen() == nullptr) {
        state.SkipWithError("the trap port cannot be bound");
        return;
    }
    const std::string datagram = LargeTrap(60 * 1024);
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(snmp::TrapListenPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    for (auto _ : state) {
        const snmp::TrapListenerCounters start = snmp::TrapCounters();
        const uint64_t before = ResidentBytes();
        // Enough traps to pass the bound three times; paced a little so that the kernel's
        // buffer does not drop them before the listener reads them.
        const uint64_t wanted = 3 * snmp::TrapQueueByteCapacity / datagram.size();
        uint64_t sent = 0;
        for (uint64_t i = 0; i < wanted; ++i) {
            if (sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
                static_cast<ssize_t>(datagram.size()))
                ++sent;
            if (i % 64 == 63)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Wait until the listener has dealt with what reached it: every trap sent is counted,
        // or the counts have stood still for two seconds since the listener first published.
        // It publishes a burst only once it has read the socket dry, so counts that have not
        // moved from the start say nothing yet.
        const auto handled = [&start] {
            const snmp::TrapListenerCounters c = snmp::TrapCounters();
            return (c.received - start.received) + (c.overflow - start.overflow) + (c.malformed - start.malformed);
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        uint64_t seen = 0;
        auto still = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const uint64_t now = handled();
            if (now >= sent)
                break;
            if (now != seen) {
                seen = now;
                still = std::chrono::steady_clock::now();
            } else if (seen > 0 && std::chrono::steady_clock::now() - still > std::chrono::seconds(2)) {
                break;
            }
        }
        const snmp::TrapListenerCounters counters = snmp::TrapCounters();
        const uint64_t resident = ResidentBytes();
        const uint64_t grown = resident - before;
        const uint64_t queued = counters.received - start.received;
        const uint64_t overflow = counters.overflow - start.overflow;
        const uint64_t malformed = counters.malformed - start.malformed;
        state.counters["bound_MB"] = static_cast<double>(snmp::TrapQueueByteCapacity) / 1e6;
        state.counters["counted_MB"] = static_cast<double>(counters.queuedBytes) / 1e6;
        state.counters["rss_MB"] = static_cast<double>(resident) / 1e6;
        state.counters["process_grew_MB"] = static_cast<double>(grown) / 1e6;
        state.counters["sent"] = static_cast<double>(sent);
        state.counters["queued"] = static_cast<double>(queued);
        state.counters["overflow"] = static_cast<double>(overflow);
        state.counters["malformed"] = static_cast<double>(malformed);
        std::printf("trap bytes %zu, %llu sent: %llu queued, %llu over the bound, %llu malformed, %llu lost before "
                    "the listener read them\n",
                    datagram.size(), static_cast<unsigned long long>(sent), static_cast<unsigned long long>(queued),
                    static_cast<unsigned long long>(overflow), static_cast<unsigned long long>(malformed),
                    static_cast<unsigned long long>(sent - std::min(sent, queued + overflow + malformed)));
        std::printf("queue bound %.1f MB, counted %.1f MB; process resident %.1f MB, grew %.1f MB during the flood\n",
                    snmp::TrapQueueByteCapacity / 1e6, counters.queuedBytes / 1e6, resident / 1e6, grown / 1e6);
        if (queued == 0)
            state.SkipWithError("no trap was queued: the flood measured nothing");
        // Empty the queue for the next round.
        snmp::ReceivedTrap trap;
        while (snmp::SnmpMgrGetTrapEx(trap)) {
        }
    }
    close(fd);
    snmp::SnmpMgrTrapClose();
}
BENCHMARK(BM_TrapQueueMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
