#pragma once
// What the benchmarks of the program's reads share: the simulated device made the current agent,
// and the loop that times one action and counts the requests the device received for it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/RawRoundTrip.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace bench {

// Makes `agent`, a device of `model` with 48 ports, the program's current agent.
inline void MakeCurrent(devicesim::Agent& agent, const std::string& model)
{
    snmp::SetAgentPort(agent.Port());
    SetCurrentAgent({"127.0.0.1", "public", "private"});
    SetCurrentDevice(model, 48);
    IfIndexBaseTable.Fill(model);
}

// Gives `agent` the 384 PVCs a fully used 48-port device holds: eight on each port.
inline void Set384Pvcs(devicesim::Agent& agent, const std::string& model)
{
    std::vector<devicesim::SimulatedPvc> pvcs;
    for (int32_t port = 1; port <= 48; ++port)
        for (uint32_t vpi = 0; vpi < 8; ++vpi)
            pvcs.push_back({port, vpi, 35, 7, 0x80});
    devicesim::SetPvcs(agent.Mib(), *devicesim::FindModel(model), pvcs);
}

// Runs `action` once an iteration, times it and counts the requests `agent` received; `wrong`
// names what is wrong with the action's result, or gives null when it is right. Reports the
// requests per action and the time per request against the raw round trip.
inline void TimeRequests(benchmark::State& state, devicesim::Agent& agent, const std::function<void()>& action,
                         const std::function<const char*()>& wrong)
{
    double elapsed = 0;
    double requests = 0;
    for (auto _ : state) {
        agent.ClearLog();
        const auto start = std::chrono::steady_clock::now();
        action();
        elapsed += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        requests += static_cast<double>(agent.Log().size());
        if (const char* what = wrong())
            state.SkipWithError(what);
    }
    state.counters["requests_per_refresh"] = requests / static_cast<double>(state.iterations());
    ReportPerRequest(state, elapsed, requests);
}

}  // namespace bench
