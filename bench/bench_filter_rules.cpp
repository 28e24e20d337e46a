// The filter rule list of 100 rules filled by its refresh with the dialog shown, against the
// floor of its requests: time per request against a raw UDP round trip on loopback measured in
// the same run (the goal: at most 3 times). The dialog's own 100 ms delay between showing and
// the refresh is not part of the fill and is left out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <string>

#include "bench/RawRoundTrip.h"
#include "dialogs/filter/FilterRuleDlg.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/FilterModule.h"

namespace {

using Clock = std::chrono::steady_clock;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_filter_rules";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_FilterRuleList100Rules(benchmark::State& state)
{
    Application();
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    // The device's two default rules and 98 more.
    for (uint32_t id = 3; id <= 100; ++id)
        devicesim::AddFilterRule(agent.Mib(), {.id = id, .description = "rule " + std::to_string(id)});
    snmp::SetAgentPort(agent.Port());
    SetCurrentAgent({"127.0.0.1", "public", "private"});
    SetCurrentDevice(model, 48);
    IfIndexBaseTable.Fill(model);

    TFilterRuleDialog dialog;
    dialog.show();
    QApplication::processEvents();

    double elapsed = 0;
    double requests = 0;
    for (auto _ : state) {
        agent.ClearLog();
        const auto start = Clock::now();
        dialog.RefreshBtnClick();
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        requests += static_cast<double>(agent.Log().size());
        if (dialog.FilterRuleListView->topLevelItemCount() != 100)
            state.SkipWithError("the list does not hold 100 rules");
    }
    state.counters["requests_per_refresh"] = requests / static_cast<double>(state.iterations());
    bench::ReportPerRequest(state, elapsed, requests);
}
BENCHMARK(BM_FilterRuleList100Rules)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunAgainstRawRoundTrip(argc, argv, 60);  // a GET-NEXT of a rule row with "public"
}
