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

#include "bench/DeviceRequests.h"
#include "snmp/PortPvcRefresh.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace {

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

    bench::MakeCurrent(agent, model);

    PortPvcRefreshView view;  // shows nothing
    TPortPvcCache cache;
    SnmpResult result = SnmpResultOk;
    bench::TimeRequests(
        state, agent, [&] { result = RefreshPortPvcCache(cache, view); },
        [&]() -> const char* {
            const auto* pvc = FindPvcEntry(cache, 48, 8, 35);
            return result != SnmpResultOk || pvc == nullptr || pvc->BridgePort != 96 ? "refresh did not fill the cache"
                                                                                       : nullptr;
        });
}
BENCHMARK(BM_RefreshPortPvcCache48Ports2Pvcs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunAgainstRawRoundTrip(argc, argv, 56);  // a GET-NEXT of a private PVC row with "public"
}
