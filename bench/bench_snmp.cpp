// The request core against a raw UDP round trip on loopback, measured in the same run.
//
// Reference: a datagram of the size of a small GET sent to an echo thread and received back
// on a socket that stays open. Ours: a whole request as the program makes it (session opened
// and closed per request, BER encoding and decoding, value texts) against the simulated device.
// Each benchmark reports its time per request and the ratio to the reference.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/RawRoundTrip.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/Snmpunit.h"
#include "tools/devicesim/DeviceSim.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_RawUdpRoundTrip(benchmark::State& state)
{
    bench::EchoServer echo;
    bench::EchoClient client(echo.Port(), 44);
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        client.RoundTrip();
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    bench::ReportPerRequest(state, elapsed, static_cast<double>(state.iterations()));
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
    bench::ReportPerRequest(state, elapsed, static_cast<double>(state.iterations()));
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
        SNMPTable table(base, {1, 2}, 1 << 20);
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
    bench::ReportPerRequest(state, elapsed, requests);
}
BENCHMARK(BM_SnmpTableWalk1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunAgainstRawRoundTrip(argc, argv, 44);  // the size of a GET of sysDescr.0 with "public"
}
