// The filter rule list of 100 rules filled by its refresh with the dialog shown, against the
// floor of its requests: time per request against a raw UDP round trip on loopback measured in
// the same run (the goal: at most 3 times). The dialog's own 100 ms delay between showing and
// the refresh is not part of the fill and is left out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <string>

#include "bench/DeviceRequests.h"
#include "dialogs/filter/FilterRuleDlg.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/FilterModule.h"

namespace {

void BM_FilterRuleList100Rules(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    // The device's two default rules and 98 more.
    for (uint32_t id = 3; id <= 100; ++id)
        devicesim::AddFilterRule(agent.Mib(), {.id = id, .description = "rule " + std::to_string(id)});
    bench::MakeCurrent(agent, model);

    TFilterRuleDialog dialog;
    dialog.show();
    QApplication::processEvents();

    bench::TimeRequests(state, agent, [&] { dialog.RefreshBtnClick(); }, [&]() -> const char* {
        return dialog.FilterRuleListView->topLevelItemCount() != 100 ? "the list does not hold 100 rules" : nullptr;
    });
}
BENCHMARK(BM_FilterRuleList100Rules)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The application lives in main, so that it goes before the statics that Qt's teardown uses.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return bench::RunAgainstRawRoundTrip(argc, argv, 60);  // a GET-NEXT of a rule row with "public"
}
