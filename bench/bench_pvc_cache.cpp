// The port/PVC cache refresh of a fully used 48-port device (2 PVCs on every port) against the
// simulated device: requests sent per refresh and time per request, against a raw UDP round
// trip on loopback measured in the same run (the goal: at most 1.5 times per request).
//
// Reference: a datagram of the size of a walk step's GET-NEXT sent to an echo thread and
// received back on a socket that stays open. Ours: every step as the program makes it (the
// current agent copied into the defaults, a session per request, BER, value texts, the row
// parsed into the cache).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/RawRoundTrip.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcRefresh.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    state.counters["requests_per_refresh"] = requests / static_cast<double>(state.iterations());
    bench::ReportPerRequest(state, elapsed, requests);
}
BENCHMARK(BM_RefreshPortPvcCache48Ports2Pvcs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunAgainstRawRoundTrip(argc, argv, 56);  // a GET-NEXT of a private PVC row with "public"
}
