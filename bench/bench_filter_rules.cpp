// The filter lists of a device with 100 rules, each with one sub-rule (the seven kinds in turn),
// filled by their refresh with the dialog shown and painted at its end, against the floor of
// their requests: time per request against a raw UDP round trip on loopback measured in the
// same run (the goal: at most 3 times). The lists' own 100 ms delay between showing and the
// refresh is not part of the fill and is left out. The rule list, the sub-rule list of all
// kinds and of the Ethernet kind (one GET of the rule's direction a row), and the view of one
// rule, which reads the whole rule table and all seven sub-rule tables to find its rows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <string>

#include "bench/DeviceRequests.h"
#include "bench/WidgetsMain.h"
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/filter/FilterRuleDlg.h"
#include "dialogs/filter/FilterSubRuleDlg.h"
#include "dialogs/filter/FilterViewRuleDlg.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/FilterModule.h"

namespace {

constexpr uint32_t Rules = 100;
// The sub-rule tables by kind: Ethernet, IP, ICMP, IGMP, TCP, UDP, PPP.
constexpr uint32_t SubRuleTables[] = {2, 3, 4, 5, 6, 7, 15};

// The device's two default rules and 98 more, each with one sub-rule.
void FillRules(devicesim::Agent& agent)
{
    for (uint32_t id = 3; id <= Rules; ++id)
        devicesim::AddFilterRule(agent.Mib(), {.id = id, .description = "rule " + std::to_string(id)});
    for (uint32_t id = 1; id <= Rules; ++id)
        devicesim::AddSubRule(agent.Mib(), SubRuleTables[id % 7], id, 1);
}

void BM_FilterRuleList100Rules(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    FillRules(agent);
    bench::MakeCurrent(agent, model);

    TFilterRuleDialog dialog;
    dialog.show();
    QApplication::processEvents();

    bench::TimeRequests(state, agent, [&] { dialog.RefreshBtnClick(); }, [&]() -> const char* {
        return dialog.FilterRuleListView->topLevelItemCount() != 100 ? "the list does not hold 100 rules" : nullptr;
    });
}
BENCHMARK(BM_FilterRuleList100Rules)->UseRealTime()->Unit(benchmark::kMillisecond);

// The sub-rule list in the view chosen by the argument: 0 all kinds, 1 Ethernet.
void BM_FilterSubRuleList100Rules(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    FillRules(agent);
    bench::MakeCurrent(agent, model);

    TFilterSubRuleDialog dialog;
    dialog.FilterSubRuleComboBox->setCurrentIndex(static_cast<int>(state.range(0)));
    dialog.show();
    QApplication::processEvents();
    const int rows = state.range(0) == 0 ? static_cast<int>(Rules) : static_cast<int>(Rules / 7);

    bench::TimeRequests(state, agent, [&] { dialog.RefreshBtnClick(); }, [&]() -> const char* {
        return dialog.FilterSubRuleListView->topLevelItemCount() != rows ? "the list does not hold the sub-rules" : nullptr;
    });
}
BENCHMARK(BM_FilterSubRuleList100Rules)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FilterViewRule(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    FillRules(agent);
    bench::MakeCurrent(agent, model);

    TFilterViewRuleDialog dialog;
    dialog.ViewRuleEdit->setText("50");
    dialog.show();
    QApplication::processEvents();

    bench::TimeRequests(state, agent, [&] { dialog.RefreshBtnClick(); }, [&]() -> const char* {
        return dialog.FilterRuleViewListView1->topLevelItemCount() != 1 ||
                       dialog.FilterRuleViewListView2->topLevelItemCount() != 1
                   ? "the view does not show the rule and its sub-rule"
                   : nullptr;
    });
}
BENCHMARK(BM_FilterViewRule)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetsAgainstRawRoundTrip(argc, argv, 60);  // a GET-NEXT of a rule row with "public"
}
