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
        const uint64_t before = ResidentBytes();
        // Enough traps to pass the bound three times; paced a little so that the kernel's
        // buffer does not drop them before the listener reads them.
        const uint64_t wanted = 3 * snmp::TrapQueueByteCapacity / datagram.size();
        for (uint64_t i = 0; i < wanted; ++i) {
            (void)sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
            if (i % 64 == 63)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Wait until the listener has dealt with what reached it.
        uint64_t seen = 0;
        for (int quiet = 0; quiet < 20;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const snmp::TrapListenerCounters c = snmp::TrapCounters();
            const uint64_t now = c.received + c.overflow;
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
        const snmp::TrapListenerCounters counters = snmp::TrapCounters();
        const uint64_t grown = ResidentBytes() - before;
        state.counters["bound_MB"] = static_cast<double>(snmp::TrapQueueByteCapacity) / 1e6;
        state.counters["counted_MB"] = static_cast<double>(counters.queuedBytes) / 1e6;
        state.counters["process_grew_MB"] = static_cast<double>(grown) / 1e6;
        state.counters["queued"] = static_cast<double>(counters.received);
        state.counters["overflow"] = static_cast<double>(counters.overflow);
        std::printf("trap bytes %zu: queue bound %.1f MB, counted %.1f MB, process grew %.1f MB (%llu queued)\n",
                    datagram.size(), snmp::TrapQueueByteCapacity / 1e6, counters.queuedBytes / 1e6, grown / 1e6,
                    static_cast<unsigned long long>(counters.received));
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
